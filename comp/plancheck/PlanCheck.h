// TPlannerCheck: the text checker a planner runs over an item's text when its editing ends
// (the planner's ItemChecker). This base knows no language: it returns every text as it got
// it. A derived checker supplies the correction (a spelling corrector, say) and the marking
// of errors (wrapping each wrong word in markup), and the planner applies them as the
// Auto... options ask.
#pragma once

#include "platform/core/ComponentRef.h"

#include <QString>

class TPlannerCheck : public TReferable
{
public:
    TPlannerCheck() = default;
    virtual ~TPlannerCheck() = default;
    TPlannerCheck(const TPlannerCheck&) = delete;
    TPlannerCheck& operator=(const TPlannerCheck&) = delete;

    // After an edit, the item's text is replaced by Correct's result.
    bool AutoCorrect() const { return m_autoCorrect; } // false
    void SetAutoCorrect(bool on) { m_autoCorrect = on; }
    // After an edit, the item's text is replaced by MarkError's result.
    bool AutoMarkError() const { return m_autoMarkError; } // false
    void SetAutoMarkError(bool on) { m_autoMarkError = on; }
    // Whether a derived checker brings the item it is checking into view.
    bool GotoItem() const { return m_gotoItem; } // false
    void SetGotoItem(bool on) { m_gotoItem = on; }
    // Whether a derived checker offers correcting (marking) on request.
    bool UseCorrect() const { return m_useCorrect; } // false
    void SetUseCorrect(bool on) { m_useCorrect = on; }
    bool UseMarkError() const { return m_useMarkError; } // false
    void SetUseMarkError(bool on) { m_useMarkError = on; }

    // The text with its errors corrected; the base returns it unchanged.
    virtual QString Correct(const QString& text);
    // The text with its errors marked; the base returns it unchanged.
    virtual QString MarkError(const QString& text);
    // Lets the user set the checker's own options; the base has none.
    virtual void ShowOptions();
    // Forgets what the user told the checker to ignore; the base keeps nothing.
    virtual void ClearIgnored();

private:
    bool m_autoCorrect = false;
    bool m_autoMarkError = false;
    bool m_gotoItem = false;
    bool m_useCorrect = false;
    bool m_useMarkError = false;
};
