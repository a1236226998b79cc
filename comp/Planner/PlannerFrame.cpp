// The planner as a frame of parts: it creates its child controls and option groups, forwards
// the groups' settings to the controls, shapes the grid for the side bar's position, and
// places caption strip, header, navigator buttons, footer and grid in its client area.
//
// Vertical layout (side bar left, right or both): the caption strip on top, the header
// below it between the two navigator buttons, the footer at the bottom, the grid between.
// Horizontal layout (side bar on top): the header stands upright on the left, the footer on
// the right, the grid between them, and there are no navigator buttons.
#include "comp/NuvEdBtn/NuvSpeedButton.h"
#include "comp/PictureContainer/HTMLPicture.h"
#include "comp/Planner/Planner.h"
#include "comp/Planner/PlannerParts.h"
#include "platform/core/UpdateScope.h"

#include <QPalette>
#include <QScrollBar>
#include <algorithm>

namespace {

// The navigator buttons' width, and what the header gives up for the two of them and the
// border between.
constexpr int NavigatorWidth = 16;
constexpr int NavigatorRoom = 34;

} // namespace

void TCustomPlanner::createParts()
{
    // In the order the parts rely on one another: the controls the settings are forwarded
    // to come before the settings, the grid before what lays it out, the items after the
    // display their cells follow.
    m_richEdit = new TPlannerRichEdit(this);
    m_navigatorButtons = std::make_unique<TNavigatorButtons>(*this);
    m_header = new TNuvHeader(this);
    m_footer = new TNuvFooter(this);
    m_balloon = std::make_unique<TBalloonSettings>();
    m_balloon->OnEnableChange = [this](TBalloonSettings&) { applyBalloon(); };
    // A failing period handler must not reach the event loop from a button click.
    m_prevButton = new TNuvSpeedButton(this);
    m_prevButton->SetGlyph(NavigatorGlyph(TButtonDirection::bdLeft));
    m_prevButton->OnClick = [this](QWidget&) {
        try {
            PrevPeriod();
        } catch (...) {
        }
    };
    m_nextButton = new TNuvSpeedButton(this);
    m_nextButton->SetGlyph(NavigatorGlyph(TButtonDirection::bdRight));
    m_nextButton->OnClick = [this](QWidget&) {
        try {
            NextPeriod();
        } catch (...) {
        }
    };
    m_mode = std::make_unique<TPlannerMode>(*this);
    m_grid = new TPlannerGrid(*this);
    // The planner selects ranges of cells itself; the grid's own range dragging stays off.
    m_grid->SetOptions(m_grid->Options() - TGridOption::goRangeSelect);
    m_grid->SetGridLineColor(m_gridLineColor);
    m_headerSettings = std::make_unique<TPlannerHeader>(*this);
    m_footerSettings = std::make_unique<TPlannerFooter>(*this);
    m_captionPanel = new TPlannerPanel(this);
    m_caption = std::make_unique<TPlannerCaption>(*this, m_className);
    m_sidebar = std::make_unique<TPlannerSideBar>(*this);
    m_display = std::make_unique<TPlannerDisplay>(*this);
    m_items = CreateItems();
    m_templateItems.reset(new TPlannerItems(*this, true));
    m_defaultItem = &m_templateItems->Add();
    m_background = std::make_unique<TBackground>(*this);
    m_pictureCache = std::make_unique<THTMLPictureCache>();
    m_positionProps = std::make_unique<TPositionProps>(*this);
    m_skin = std::make_unique<TPlannerSkin>();
    m_skin->OnChange = [this](TPlannerSkin&) { m_grid->InvalidateGrid(); };
}

// --- Grid structure and sections --------------------------------------------------------

void TCustomPlanner::rebuildStructure()
{
    m_grid->RebuildStructure();
    const TSideBarPosition side = m_sidebar->Position();
    const THeaderOrientation orientation = side == TSideBarPosition::spTop
                                               ? THeaderOrientation::hoVertical
                                               : THeaderOrientation::hoHorizontal;
    m_header->SetOrientation(orientation);
    m_footer->SetOrientation(orientation);
    const bool sideFirst =
        side == TSideBarPosition::spTop ||
        ((side == TSideBarPosition::spLeft || side == TSideBarPosition::spLeftRight) &&
         m_sidebar->Visible());
    m_header->SetSideBarSections(sideFirst ? 1 : 0);
    m_footer->SetSideBarSections(sideFirst ? 1 : 0);
}

void TCustomPlanner::updateSections()
{
    // One section per grid line and one past the last, which runs under the next button;
    // the grid sizes its lines first (TPlannerGrid::UpdatePositions) and calls this.
    if (!m_headerSettings || !m_footerSettings || !m_sidebar || !m_navigatorButtons)
        return;
    const int count = (m_sidebar->Visible() ? 1 : 0) + m_positions + 1;
    const bool across = Horizontal();
    const int lines = across ? m_grid->RowCount() : m_grid->ColCount();
    auto follow = [&](TNuvHeader& control, const TStringList& captions) {
        while (control.SectionCount() < count)
            control.AddSection();
        while (control.SectionCount() > count)
            control.DeleteSection(control.SectionCount() - 1);
        for (int i = 0; i < count; ++i) {
            THeaderSection& section = control.Section(i);
            section.SetText(i < captions.Count() ? captions[i] : QString());
            if (i < lines)
                section.SetWidth(across ? m_grid->RowHeights(i) : m_grid->ColWidths(i));
        }
    };
    follow(*m_header, m_headerSettings->Captions());
    follow(*m_footer, m_footerSettings->Captions());
    if (across || count < 1)
        return;

    // Room for the navigator buttons beside the header, and the corner over the side bar
    // lined up with the grid's border.
    auto widen = [](THeaderControl& control, int index, int by) {
        if (index >= 0 && index < control.SectionCount())
            control.Section(index).SetWidth(control.Section(index).Width() + by);
    };
    const int col0 = m_grid->ColWidths(0);
    if (m_navigatorButtons->Visible()) {
        widen(*m_header, m_sidebar->Visible() ? 0 : 1, -NavigatorWidth);
        widen(*m_header, count - 1, -NavigatorWidth);
        widen(*m_footer, count - 1, -NavigatorWidth);
    } else {
        m_header->Section(0).SetWidth(col0 + 1);
    }
    m_footer->Section(0).SetWidth(col0 + 1);
    if (m_flat && m_header->Flat())
        widen(*m_header, 0, -2);
    else if (!m_flat && !m_header->Flat())
        widen(*m_header, 0, 2);
}

void TCustomPlanner::padCaptions(TStringList& list, int count)
{
    if (list.Count() > count)
        return;
    TUpdateScope batch(list);
    while (list.Count() <= count)
        list.Add(QString());
}

// --- Forwarding the option groups -------------------------------------------------------

void TCustomPlanner::applyCaption()
{
    TPlannerCaption& c = *m_caption;
    m_captionPanel->SetCaption(c.Title());
    m_captionPanel->SetColor(c.Background());
    m_captionPanel->SetColorTo(c.BackgroundTo());
    m_captionPanel->SetSteps(c.BackgroundSteps());
    m_captionPanel->SetAlignment(c.Alignment());
    m_captionPanel->SetURLColor(m_urlColor);
    m_captionPanel->Font().Assign(c.Font());
}

void TCustomPlanner::applyHeader()
{
    TPlannerHeader& h = *m_headerSettings;
    m_header->SetFlat(h.Flat());
    m_header->SetColor(h.Color());
    m_header->SetColorTo(h.ColorTo());
    m_header->Font().Assign(h.Font());
    m_header->SetImages(h.Images());
    // Zooming takes the clicks that would size positions.
    m_header->SetAllowResize(h.AllowPositionResize() && !m_header->Zoom());
}

void TCustomPlanner::applyFooter()
{
    TPlannerFooter& f = *m_footerSettings;
    m_footer->SetFlat(f.Flat());
    m_footer->SetColor(f.Color());
    m_footer->SetColorTo(f.ColorTo());
    m_footer->Font().Assign(f.Font());
    m_footer->SetImages(f.Images());
}

void TCustomPlanner::applyNavigator()
{
    const TNavigatorButtons& n = *m_navigatorButtons;
    m_prevButton->SetFlat(n.Flat());
    m_nextButton->SetFlat(n.Flat());
    m_prevButton->setToolTip(n.ShowHint() ? n.PrevHint() : QString());
    m_nextButton->setToolTip(n.ShowHint() ? n.NextHint() : QString());
}

void TCustomPlanner::applyScrollBarStyle()
{
    const TPlannerScrollBar& s = m_scrollBarStyle;
    if (!s.Flat() || s.Color() == clNone)
        return;
    for (QScrollBar* bar : {m_grid->HorzScrollBar(), m_grid->VertScrollBar()}) {
        if (!bar)
            continue;
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Button, ToQColor(s.Color()));
        palette.setColor(QPalette::Window, ToQColor(s.Color()));
        bar->setPalette(palette);
    }
}

void TCustomPlanner::applyBalloon()
{
    m_balloonHints = m_balloon->Enable() && !m_loading;
}

void TCustomPlanner::completionIfShown()
{
    if (m_footerSettings->ShowCompletion() && m_footerSettings->Visible())
        UpdateCompletion();
}

// --- Layout -----------------------------------------------------------------------------

void TCustomPlanner::LayoutParts()
{
    const int w = width();
    const int h = height();
    const int captionHeight = m_caption->Visible() ? std::max(0, m_caption->Height()) : 0;
    m_captionPanel->setGeometry(0, 0, w, captionHeight);
    m_captionPanel->setVisible(m_caption->Visible());

    const int header = m_headerSettings->Visible() ? std::max(0, m_headerSettings->Height()) : 0;
    const int footer = m_footerSettings->Visible() ? std::max(0, m_footerSettings->Height()) : 0;
    m_header->setVisible(m_headerSettings->Visible());
    m_footer->setVisible(m_footerSettings->Visible());

    if (Horizontal()) {
        const int below = std::max(0, h - captionHeight);
        m_header->setGeometry(0, captionHeight, header, below);
        m_footer->setGeometry(std::max(0, w - footer), captionHeight, footer, below);
        m_prevButton->hide();
        m_nextButton->hide();
        m_grid->setGeometry(header, captionHeight, std::max(0, w - header - footer), below);
    } else {
        if (m_navigatorButtons->Visible()) {
            // A raised header draws its border one pixel further in.
            const int raised = m_headerSettings->Flat() ? 0 : 1;
            m_header->setGeometry(NavigatorWidth + raised, captionHeight,
                                  std::max(0, w - NavigatorRoom - raised), header);
            m_prevButton->setGeometry(0, captionHeight, NavigatorWidth, header);
            m_nextButton->setGeometry(w - NavigatorWidth, captionHeight, NavigatorWidth, header);
            m_prevButton->show();
            m_nextButton->show();
        } else {
            m_header->setGeometry(0, captionHeight, w, header);
            m_prevButton->hide();
            m_nextButton->hide();
        }
        m_footer->setGeometry(0, std::max(0, h - footer), w, footer);
        m_grid->setGeometry(0, captionHeight + header, w,
                            std::max(0, h - captionHeight - header - footer));
    }
    LayoutGrid();
}
