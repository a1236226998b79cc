// The optional table between a day source's resource numbers (what the table's resource
// field holds) and the planner's positions, with the name each position's header shows.
// The first entry that matches wins in both directions.
#pragma once

#include <QString>
#include <vector>

class TResourceMapItem
{
public:
    explicit TResourceMapItem(int index) : m_resourceIndex(index), m_positionIndex(index) {}

    int ResourceIndex() const { return m_resourceIndex; } // the item's index at creation
    void SetResourceIndex(int index) { m_resourceIndex = index; }
    int PositionIndex() const { return m_positionIndex; } // the item's index at creation
    void SetPositionIndex(int index) { m_positionIndex = index; }
    const QString& DisplayName() const { return m_displayName; } // ""
    void SetDisplayName(const QString& name) { m_displayName = name; }

private:
    int m_resourceIndex;
    int m_positionIndex;
    QString m_displayName;
};

class TResourceMap
{
public:
    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    TResourceMapItem& Items(int index) { return m_items.at(std::size_t(index)); }
    const TResourceMapItem& Items(int index) const { return m_items.at(std::size_t(index)); }
    // A new entry whose indexes are its own index.
    TResourceMapItem& Add()
    {
        m_items.emplace_back(Count());
        return m_items.back();
    }
    void Clear() { m_items.clear(); }
    void Assign(const TResourceMap& other) { m_items = other.m_items; }

    // The position of the first entry for a resource number, -1 when there is none.
    int PositionOf(int resource) const
    {
        for (const TResourceMapItem& item : m_items)
            if (item.ResourceIndex() == resource)
                return item.PositionIndex();
        return -1;
    }
    // The resource number of the first entry for a position, -1 when there is none.
    int ResourceOf(int position) const
    {
        for (const TResourceMapItem& item : m_items)
            if (item.PositionIndex() == position)
                return item.ResourceIndex();
        return -1;
    }
    // The display name of the first entry for a position, "" when there is none.
    QString NameOf(int position) const
    {
        for (const TResourceMapItem& item : m_items)
            if (item.PositionIndex() == position)
                return item.DisplayName();
        return QString();
    }

private:
    std::vector<TResourceMapItem> m_items;
};
