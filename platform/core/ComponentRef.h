// References between components that do not own each other: a planner's image list, pop-up
// menus and text checker, an item's editor, draw tool and alarm handler. The referenced
// component may be destroyed first, and no reference to it may dangle then.
//
// A component that others refer to derives from TReferable; a holder keeps a
// TComponentRef<T>. Once the component is gone every reference to it reads null, so a holder
// never meets a freed object, whatever the order of destruction. A copy of a component is a
// new component: references to the original do not follow it.
//
//     TComponentRef<TPopupMenu> m_popup;  // m_popup = &menu; ...; m_popup.get() after ~menu: null
#pragma once

#include <memory>

class TReferable
{
public:
    TReferable() = default;
    TReferable(const TReferable&) {}
    TReferable& operator=(const TReferable&) { return *this; }
    ~TReferable() = default;

private:
    template <class T>
    friend class TComponentRef;

    // Lives exactly as long as the component; references watch it.
    std::shared_ptr<char> m_life = std::make_shared<char>();
};

template <class T>
class TComponentRef
{
public:
    TComponentRef() = default;
    TComponentRef(T* target) { reset(target); } // NOLINT: reads like the pointer it replaces
    TComponentRef& operator=(T* target)
    {
        reset(target);
        return *this;
    }

    // The component, or null when none was set or it has been destroyed since.
    T* get() const { return m_life.expired() ? nullptr : m_target; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const TComponentRef& a, const TComponentRef& b)
    {
        return a.get() == b.get();
    }

private:
    void reset(T* target)
    {
        m_target = target;
        m_life.reset();
        if (target)
            m_life = static_cast<const TReferable*>(target)->m_life;
    }

    T* m_target = nullptr;
    std::weak_ptr<char> m_life;
};
