// The checker's base behaviour: no language, so nothing to correct or mark.
#include "comp/plancheck/PlanCheck.h"

QString TPlannerCheck::Correct(const QString& text)
{
    return text;
}

QString TPlannerCheck::MarkError(const QString& text)
{
    return text;
}

void TPlannerCheck::ShowOptions() {}

void TPlannerCheck::ClearIgnored() {}
