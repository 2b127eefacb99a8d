// The navigator bar and its buttons against a fake table view: the buttons' settings, the bar's
// metrics, the enabled states, what it paints and what the mouse does to it.
#include "components/grid/navigator/TGridNavigator.h"
#include "platform/ColorValue.h"
#include "platform/Exception.h"
#include "platform/TApplication.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace trevalo::test {
namespace {

using B = NavigatorButton;

// The message FakeHost throws when focusFails is set; the last test compares the box with
// ErrorBoxText of it, and since it ends in an apostrophe, which sorts below '.', that function
// leaves it as it stands.
const QString kEditorFailure =
    QStringLiteral("'12a' is not a valid integer value for field 'Init'");

/// A table view as the navigator sees it: answers set by the test, calls written to a log.
class FakeHost final : public INavigatorHost {
public:
    // Each override below returns its field unchanged; the defaults describe one row being
    // browsed, at both first and last, with inserts and edits allowed and no delete or saved
    // bookmark.
    bool mayInsert = true;
    bool mayEdit = true;
    bool mayDelete = false;
    bool editing = false;
    bool atFirst = true;
    bool atLast = true;
    bool bookmark = false;
    bool gridEnabled = true;
    // Makes FocusGridForNavigator throw, but only after it has logged "focus", so a failed focus
    // still shows in the log.
    bool focusFails = false;
    // Runs inside DoNavigatorAction after the log entry, so a test can change the answers from
    // within an action, as the click test does to start editing.
    std::function<void(NavigatorButton)> onAction;
    std::vector<std::string> log; // "focus", or the standard hint of the button that acted

    // The navigator reads the view's state only through these queries, so the tests set fields and
    // then call UpdateButtons, or let a click recompute, before checking enabled states.
    bool MayInsert() const override { return mayInsert; }
    bool MayEdit() const override { return mayEdit; }
    bool MayDelete() const override { return mayDelete; }
    bool IsEditing() const override { return editing; }
    bool AtFirstRow() const override { return atFirst; }
    bool AtLastRow() const override { return atLast; }
    bool BookmarkSaved() const override { return bookmark; }
    bool GridEnabled() const override { return gridEnabled; }

    // The button's enum value is cast to its index to look up the standard hint, so Insert logs
    // "Insert record".
    void DoNavigatorAction(NavigatorButton button) override {
        log.push_back(TNavigatorButtons::StandardHint(static_cast<int>(button)).toStdString());
        if (onAction)
            onAction(button);
    }
    void FocusGridForNavigator() override {
        log.push_back("focus");
        if (focusFails)
            throw Exception(kEditorFailure);
    }
};

/// Shows exactly \p shown, as a definition that hides the rest would.
void ShowOnly(TNavigatorButtons& buttons, const std::set<NavigatorButton>& shown) {
    // Every button's Visible is written through the property system, so each one becomes stored as
    // well; index i stands for the enum value i, the order the first test checks through Kind().
    for (int i = 0; i < buttons.Count(); ++i)
        buttons.Button(i)->setProperty("Visible", shown.count(static_cast<B>(i)) > 0);
}

// --- the buttons ---

struct ButtonRow {
    // Both the property name on TNavigatorButtons and the button's objectName.
    const char* name;
    // The text StandardHint must give for the same index.
    const char* hint;
};

TEST(NavigatorButtonsTest, EachButtonIsAChildPropertyWithItsDefaultsAndStandardHint) {
    // Listed in index order, since row i is checked against Button(i) and StandardHint(i).
    const ButtonRow rows[] = {
        {"First", "First record"},         {"PriorPage", "Prior page"},
        {"Prior", "Prior record"},         {"Next", "Next record"},
        {"NextPage", "Next page"},         {"Last", "Last record"},
        {"Insert", "Insert record"},       {"Delete", "Delete record"},
        {"Edit", "Edit record"},           {"Post", "Post edit"},
        {"Cancel", "Cancel edit"},         {"Refresh", "Refresh data"},
        {"SaveBookmark", "Save Bookmark"}, {"GotoBookmark", "Goto Bookmark"},
        {"Filter", "Filter data"},
    };
    TNavigatorButtons buttons;
    // Asserted first, so the loop over Count never reads past the table.
    ASSERT_EQ(buttons.Count(), static_cast<int>(std::size(rows)));
    for (int i = 0; i < buttons.Count(); ++i) {
        const ButtonRow& row = rows[i];
        SCOPED_TRACE(row.name);
        // The property holds a QObject pointer; qobject_cast gives null when it is not a
        // TNavigatorButton, which the next assertion stops at.
        auto* button =
            qobject_cast<TNavigatorButton*>(buttons.property(row.name).value<QObject*>());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button, buttons.Button(i));
        EXPECT_EQ(button->parent(), &buttons);
        EXPECT_EQ(button->objectName(), QLatin1String(row.name));
        EXPECT_EQ(button->Kind(), static_cast<B>(i));
        EXPECT_TRUE(button->Visible());
        // Visible defaults to true without being stored; only an explicit write marks it.
        EXPECT_FALSE(button->IsVisibleStored());
        EXPECT_TRUE(button->Enabled());
        EXPECT_TRUE(button->Hint().isEmpty());
        EXPECT_EQ(button->ImageIndex(), -1);
        EXPECT_EQ(TNavigatorButtons::StandardHint(i), QLatin1String(row.hint));
    }
    EXPECT_TRUE(buttons.ConfirmDelete());
}

// QObject::setProperty returns true only for a declared property, so each ASSERT_TRUE also checks
// the name is one.
TEST(NavigatorButtonsTest, SettingsWrittenByNameAreKeptAndAnExplicitVisibleIsStored) {
    TNavigatorButtons buttons;
    QObject* insert = buttons.property("Insert").value<QObject*>();
    ASSERT_TRUE(insert->setProperty("Visible", true));
    EXPECT_TRUE(buttons.Insert()->Visible());
    // Writing true, though equal to the default, still marks Visible as stored.
    EXPECT_TRUE(buttons.Insert()->IsVisibleStored()) << "an explicit True equal to the default";

    QObject* first = buttons.property("First").value<QObject*>();
    ASSERT_TRUE(first->setProperty("Visible", false));
    ASSERT_TRUE(first->setProperty("Enabled", false));
    ASSERT_TRUE(first->setProperty("Hint", QStringLiteral("Top")));
    ASSERT_TRUE(first->setProperty("ImageIndex", 3));
    EXPECT_FALSE(buttons.First()->Visible());
    EXPECT_TRUE(buttons.First()->IsVisibleStored());
    EXPECT_FALSE(buttons.First()->Enabled());
    EXPECT_EQ(buttons.First()->Hint(), QStringLiteral("Top"));
    EXPECT_EQ(buttons.First()->ImageIndex(), 3);
    // Writes to First leave every other button's stored state alone.
    EXPECT_FALSE(buttons.Prior()->IsVisibleStored()) << "only the button written";

    ASSERT_TRUE(buttons.setProperty("ConfirmDelete", false));
    EXPECT_FALSE(buttons.ConfirmDelete());
}

// --- the bar's metrics ---

struct LayoutCase {
    const char* name;
    // In index order; the expected rectangles are laid from x 0 in this order.
    std::vector<std::pair<NavigatorButton, int>> shown; // with the width each must get
    // Passed to SetLineHeight; the bar's height is the larger of this and 16 in the cases below.
    int lineHeight;
    // Passed to SetOffset: the empty width after the buttons, a negative one counting as 0.
    int offset;
    QSize sizeHint;
};

class NavigatorLayout : public testing::TestWithParam<LayoutCase> {};

// Shown buttons sit side by side from x 0 without gaps, each as tall as the bar, hidden ones get a
// null rectangle, and ButtonsWidth is the sum of the widths.
TEST_P(NavigatorLayout, ShownButtonsStandSideBySideInIndexOrder) {
    const LayoutCase& layoutCase = GetParam();
    TNavigatorButtons buttons;
    FakeHost host;
    std::set<NavigatorButton> shown;
    for (const auto& [button, width] : layoutCase.shown)
        shown.insert(button);
    ShowOnly(buttons, shown);
    TGridNavigator navigator(buttons, host);
    navigator.SetLineHeight(layoutCase.lineHeight);
    navigator.SetOffset(layoutCase.offset);

    // Taken from the expected size hint, so each case also fixes the buttons' height.
    const int height = layoutCase.sizeHint.height();
    int x = 0;
    for (const auto& [button, width] : layoutCase.shown) {
        SCOPED_TRACE(buttons.Button(button)->objectName().toStdString());
        // For InsertPostCancel: Insert at x 0 width 16, Post at 16 width 15, Cancel at 31 width
        // 16, so ButtonsWidth is 47.
        EXPECT_EQ(navigator.ButtonRect(button), QRect(x, 0, width, height));
        x += width;
    }
    for (int i = 0; i < buttons.Count(); ++i) {
        const auto button = static_cast<B>(i);
        EXPECT_EQ(navigator.ButtonRect(button).isNull(), !shown.count(button)) << i;
    }
    EXPECT_EQ(navigator.ButtonsWidth(), x);
    // Width is ButtonsWidth plus the offset: 47 + 50 = 97 for InsertPostCancel, 67 for the lone
    // Cancel, 50 with none shown.
    EXPECT_EQ(navigator.sizeHint(), layoutCase.sizeHint);
}

// Inner buttons are 15 wide and each end of the row adds one pixel: 2 × 16 + 13 × 15 = 227, the
// AllFifteen width with offset 0.
std::vector<std::pair<NavigatorButton, int>> AllButtons() {
    std::vector<std::pair<NavigatorButton, int>> all;
    for (int i = 0; i < kNavigatorButtonCount; ++i)
        all.emplace_back(static_cast<B>(i), i == 0 || i == kNavigatorButtonCount - 1 ? 16 : 15);
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Metrics, NavigatorLayout,
    testing::Values(
        LayoutCase{
            "InsertPostCancel", {{B::Insert, 16}, {B::Post, 15}, {B::Cancel, 16}}, 0, 50, {97, 16}},
        LayoutCase{"LineTallerThanButtons",
                   {{B::Insert, 16}, {B::Post, 15}, {B::Cancel, 16}},
                   18,
                   50,
                   {97, 18}},
        LayoutCase{"OneButtonHasBothOuterBorders", {{B::Cancel, 17}}, 0, 50, {67, 16}},
        LayoutCase{"NegativeOffsetIsZero", {{B::Insert, 17}}, 0, -5, {17, 16}},
        LayoutCase{"AllFifteen", AllButtons(), 10, 0, {227, 16}},
        LayoutCase{"NoneShown", {}, 0, 50, {50, 16}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// --- enabled states ---

struct StateCase {
    const char* name;
    std::function<void(FakeHost&)> arrange;
    std::set<NavigatorButton> enabled;
};

class NavigatorStates : public testing::TestWithParam<StateCase> {};

// The navigator is built after the answers are arranged and every button is compared with the set,
// so any button not listed must be disabled.
TEST_P(NavigatorStates, FollowTheView) {
    const StateCase& stateCase = GetParam();
    TNavigatorButtons buttons;
    FakeHost host;
    stateCase.arrange(host);
    TGridNavigator navigator(buttons, host);
    navigator.UpdateButtons();
    for (int i = 0; i < buttons.Count(); ++i)
        EXPECT_EQ(navigator.IsButtonEnabled(static_cast<B>(i)),
                  stateCase.enabled.count(static_cast<B>(i)) > 0)
            << buttons.Button(i)->objectName().toStdString();
}

// Enabled in each case that lists them; GridDisabled lists none, not even these.
const std::set<NavigatorButton> kAlways{B::Refresh, B::SaveBookmark, B::Filter};

std::set<NavigatorButton> AlwaysAnd(std::set<NavigatorButton> more) {
    more.insert(kAlways.begin(), kAlways.end());
    return more;
}

INSTANTIATE_TEST_SUITE_P(
    Algorithm, NavigatorStates,
    testing::Values(StateCase{"BrowsingOneRow", [](FakeHost&) {}, AlwaysAnd({B::Insert, B::Edit})},
                    StateCase{"InsertingWithAFocusedColumn", [](FakeHost& h) { h.editing = true; },
                              AlwaysAnd({B::Insert, B::Post, B::Cancel})},
                    StateCase{"InsertingWithoutAFocusedColumn",
                              [](FakeHost& h) {
                                  // With editing but mayEdit false, Post and Cancel stay off and
                                  // only Insert remains beside the three always enabled.
                                  h.editing = true;
                                  h.mayEdit = false;
                              },
                              AlwaysAnd({B::Insert})},
                    StateCase{"MiddleRowWithBookmark",
                              [](FakeHost& h) {
                                  // Neither end of the table: all six moves come on, Delete
                                  // through mayDelete and GotoBookmark through bookmark.
                                  h.atFirst = h.atLast = false;
                                  h.mayDelete = h.bookmark = true;
                              },
                              AlwaysAnd({B::First, B::PriorPage, B::Prior, B::Next, B::NextPage,
                                         B::Last, B::Insert, B::Delete, B::Edit, B::GotoBookmark})},
                    StateCase{"LastRow",
                              [](FakeHost& h) {
                                  // At the last row only the backward moves remain, and with
                                  // inserts and edits refused neither Insert nor Edit is on.
                                  h.atFirst = false;
                                  h.mayInsert = h.mayEdit = false;
                              },
                              AlwaysAnd({B::First, B::PriorPage, B::Prior})},
                    StateCase{"GridDisabled",
                              [](FakeHost& h) {
                                  // Every other answer would enable buttons; a disabled grid turns
                                  // them all off.
                                  h.gridEnabled = false;
                                  h.editing = h.mayDelete = h.bookmark = true;
                                  h.atFirst = h.atLast = false;
                              },
                              {}}),
    [](const testing::TestParamInfo<StateCase>& info) { return info.param.name; });

// --- the bar on screen ---

constexpr QRgb kNavy = qRgb(0, 0, 128);
// Post's glyph colour, and Cancel's next, with navy for Insert; glyphs are found by exact pixel
// match, which is why pictures are converted to RGB32.
constexpr QRgb kGreen = qRgb(0, 128, 0);
constexpr QRgb kMaroon = qRgb(128, 0, 0);

/// The bounds of the pixels of \p color inside \p area, and their number.
struct ColorSpot {
    // Grows by union with each matching pixel; it stays null while count is 0.
    QRect bounds;
    int count = 0;
};

// Bottom and right are inclusive, as QRect's bottom() and right() are the last row and column
// inside it.
ColorSpot FindColor(const QImage& image, QRgb color, const QRect& area) {
    ColorSpot spot;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == color) {
                // A union with a null rectangle gives the other rectangle, so the first match sets
                // the bounds.
                spot.bounds |= QRect(x, y, 1, 1);
                ++spot.count;
            }
    return spot;
}

QPoint CentreOf(const TGridNavigator& navigator, NavigatorButton button) {
    return navigator.ButtonRect(button).center();
}

// Ten pixels past the last button at height 5, inside the offset, which the fixture asserts is 50
// pixels wide.
QPoint PointInOffset(const TGridNavigator& navigator) {
    return QPoint(navigator.ButtonsWidth() + 10, 5);
}

/// A window holding the bar beside an edit field, the bar set up as both grids set it up.
class NavigatorBar : public testing::Test {
protected:
    // The bar sits below the edit field at its size hint, and the edit takes the focus so the
    // tests can check the bar never takes it.
    NavigatorBar() {
        // Members are built before this body, so the navigator already exists; it follows Visible
        // changes, so the size hint on the next line is that of these three buttons.
        ShowOnly(buttons_, {B::Insert, B::Post, B::Cancel});
        navigator_->setGeometry(QRect(QPoint(0, 30), navigator_->sizeHint()));
        edit_->setGeometry(0, 0, 100, 20);
        window_.resize(200, 60);
        window_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
        edit_->setFocus();
    }

    QImage Picture() const {
        // RGB32 makes each pixel an opaque QRgb, equal to the qRgb constants exactly where the
        // glyph colour is drawn.
        return navigator_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QPoint Centre(NavigatorButton button) const { return CentreOf(*navigator_, button); }
    QPoint InOffset() const { return PointInOffset(*navigator_); }
    // The background the tests count pixels against, resolved through the bar's own palette.
    QRgb Face() const { return ResolveColor(SystemColor::BtnFace, navigator_->palette()).rgb(); }

    // With the other defaults this enables Post and Cancel beside Insert, as in the
    // InsertingWithAFocusedColumn case.
    void StartEditing() {
        host_.editing = true;
        navigator_->UpdateButtons();
    }

    // Declared before navigator_, which holds references to both; window_ deletes the edit and the
    // bar in its destructor, before host_ and buttons_ go.
    TNavigatorButtons buttons_;
    FakeHost host_;
    QWidget window_;
    QLineEdit* edit_ = new QLineEdit(&window_);
    TGridNavigator* navigator_ = new TGridNavigator(buttons_, host_, &window_);
};

TEST_F(NavigatorBar, ShowsTheThreeGlyphsInTheirButtonsAndAnEmptyOffset) {
    // Editing enables all three buttons, so each glyph is drawn in colour.
    StartEditing();
    const QImage picture = Picture();
    const struct {
        NavigatorButton button;
        QRgb color;
    } glyphs[] = {{B::Insert, kNavy}, {B::Post, kGreen}, {B::Cancel, kMaroon}};
    for (const auto& glyph : glyphs) {
        const QRect rect = navigator_->ButtonRect(glyph.button);
        SCOPED_TRACE(buttons_.Button(glyph.button)->objectName().toStdString());
        EXPECT_GT(FindColor(picture, glyph.color, rect).count, 0);
        // Equal counts mean the colour appears nowhere outside its own button.
        EXPECT_EQ(FindColor(picture, glyph.color, picture.rect()).count,
                  FindColor(picture, glyph.color, rect).count)
            << "the colour appears outside its button";
    }

    const QRect insert = navigator_->ButtonRect(B::Insert);
    const ColorSpot plus = FindColor(picture, kNavy, insert);
    EXPECT_EQ(plus.bounds.size(), QSize(8, 8));
    // Each arm is 2 × 8 = 16 pixels and the 2 × 2 centre is shared, so 32 − 4 = 28.
    EXPECT_EQ(plus.count, 2 * 2 * 8 - 2 * 2) << "two crossing arms 2 px thick";
    // Equal gaps from the glyph to the button's left and right edges.
    EXPECT_EQ(plus.bounds.left() - insert.left(), insert.right() - plus.bounds.right())
        << "centred across the button";

    const QRect offset(navigator_->ButtonsWidth(), 0,
                       navigator_->width() - navigator_->ButtonsWidth(), navigator_->height());
    ASSERT_EQ(offset.width(), 50);
    // Every pixel of the offset is face colour: nothing is drawn there.
    EXPECT_EQ(FindColor(picture, Face(), offset).count, offset.width() * offset.height());
}

TEST_F(NavigatorBar, DisabledButtonsShowTheirGlyphGreyedAndEnabledOnesInColour) {
    // Under the default answers Post and Cancel are disabled, as in BrowsingOneRow.
    const QImage browsing = Picture();
    for (const auto& [button, color] :
         {std::pair{B::Post, kGreen}, std::pair{B::Cancel, kMaroon}}) {
        const QRect rect = navigator_->ButtonRect(button);
        EXPECT_EQ(FindColor(browsing, color, rect).count, 0);
        // Fewer face pixels than the whole button means a glyph is drawn, just not in its colour.
        EXPECT_LT(FindColor(browsing, Face(), rect).count, rect.width() * rect.height())
            << "the disabled glyph is still drawn";
    }

    StartEditing();
    EXPECT_GT(FindColor(Picture(), kGreen, navigator_->ButtonRect(B::Post)).count, 0);
}

// The button's own Enabled turns it off without UpdateButtons, whatever the host answers, and its
// glyph loses its colour.
TEST_F(NavigatorBar, ButtonOwnEnabledSwitchesTheButtonAtOnce) {
    ASSERT_TRUE(navigator_->IsButtonEnabled(B::Insert));
    buttons_.Insert()->setProperty("Enabled", false);
    EXPECT_FALSE(navigator_->IsButtonEnabled(B::Insert));
    EXPECT_EQ(FindColor(Picture(), kNavy, navigator_->ButtonRect(B::Insert)).count, 0);
    buttons_.Insert()->setProperty("Enabled", true);
    EXPECT_TRUE(navigator_->IsButtonEnabled(B::Insert));
}

TEST_F(NavigatorBar, ShowingAButtonLaysTheBarOutAgain) {
    const QRect post = navigator_->ButtonRect(B::Post);
    buttons_.Delete()->setProperty("Visible", true);
    // Delete's index lies between Insert and Post, so showing it moves Post right by its 15-pixel
    // width.
    EXPECT_EQ(navigator_->ButtonRect(B::Post), post.translated(15, 0));
    // Delete's 15, the earlier 47 and the 50-pixel offset.
    EXPECT_EQ(navigator_->sizeHint().width(), 15 + 47 + 50);
}

TEST_F(NavigatorBar, AClickFocusesTheGridThenActsAndRecomputesTheStates) {
    // The action starts editing behind the bar's back, so Post can only come on if the bar
    // recomputes after acting.
    host_.onAction = [this](NavigatorButton) { host_.editing = true; };
    QTest::mouseClick(navigator_, Qt::LeftButton, {}, Centre(B::Insert));
    EXPECT_EQ(host_.log, (std::vector<std::string>{"focus", "Insert record"}));
    EXPECT_TRUE(navigator_->IsButtonEnabled(B::Post)) << "without a call from the view";
    // Here FocusGridForNavigator only logs, so the focus stays wherever it was.
    EXPECT_EQ(window_.focusWidget(), edit_) << "the bar itself never takes the focus";
}

struct GestureCase {
    const char* name;
    std::function<void(TGridNavigator&, FakeHost&)> gesture;
};

// Each gesture runs on a fresh fixture: a shown bar with Insert, Post and Cancel.
class NavigatorGestures : public NavigatorBar, public testing::WithParamInterface<GestureCase> {};

// Any press, whatever button or place, still focuses the grid; only a left release on the enabled
// button pressed acts.
TEST_P(NavigatorGestures, FocusTheGridButDoNotAct) {
    GetParam().gesture(*navigator_, host_);
    EXPECT_EQ(host_.log, std::vector<std::string>{"focus"});
}

/// A press on Insert, the pointer dragged to \p to and released there.
void DragFromInsert(TGridNavigator& navigator, QPoint to) {
    // Press on Insert, move, then release at the target, so the release lands off the pressed
    // button.
    QTest::mousePress(&navigator, Qt::LeftButton, {}, CentreOf(navigator, B::Insert));
    QTest::mouseMove(&navigator, to);
    QTest::mouseRelease(&navigator, Qt::LeftButton, {}, to);
}

INSTANTIATE_TEST_SUITE_P(
    Mouse, NavigatorGestures,
    testing::Values(GestureCase{"ClickOnDisabledPost",
                                [](TGridNavigator& n, FakeHost&) {
                                    // Post is disabled under the default answers.
                                    QTest::mouseClick(&n, Qt::LeftButton, {}, CentreOf(n, B::Post));
                                }},
                    GestureCase{"RightClickOnInsert",
                                [](TGridNavigator& n, FakeHost&) {
                                    QTest::mouseClick(&n, Qt::RightButton, {},
                                                      CentreOf(n, B::Insert));
                                }},
                    GestureCase{"ClickInTheOffset",
                                [](TGridNavigator& n, FakeHost&) {
                                    QTest::mouseClick(&n, Qt::LeftButton, {}, PointInOffset(n));
                                }},
                    GestureCase{"PressInsertReleaseOverEnabledPost",
                                [](TGridNavigator& n, FakeHost& host) {
                                    // Post is enabled before the drag, so the release lands on an
                                    // enabled button, just not the one pressed.
                                    host.editing = true;
                                    n.UpdateButtons();
                                    ASSERT_TRUE(n.IsButtonEnabled(B::Post));
                                    DragFromInsert(n, CentreOf(n, B::Post));
                                }},
                    GestureCase{
                        "PressInsertReleaseInTheOffset",
                        [](TGridNavigator& n, FakeHost&) { DragFromInsert(n, PointInOffset(n)); }}),
    [](const testing::TestParamInfo<GestureCase>& info) { return info.param.name; });

TEST_F(NavigatorBar, APressedButtonShowsItsGlyphMovedOnlyWhileThePointerIsOverIt) {
    const QRect insert = navigator_->ButtonRect(B::Insert);
    const QRect up = FindColor(Picture(), kNavy, insert).bounds;
    ASSERT_FALSE(up.isEmpty());

    // The press alone has logged "focus" but acted on nothing.
    QTest::mousePress(navigator_, Qt::LeftButton, {}, Centre(B::Insert));
    // Pressed, the glyph is drawn one pixel right and down.
    EXPECT_EQ(FindColor(Picture(), kNavy, insert).bounds, up.translated(1, 1));
    QTest::mouseMove(navigator_, InOffset());
    // Off the button, still pressed, it is drawn up again.
    EXPECT_EQ(FindColor(Picture(), kNavy, insert).bounds, up);
    QTest::mouseMove(navigator_, Centre(B::Insert));
    EXPECT_EQ(FindColor(Picture(), kNavy, insert).bounds, up.translated(1, 1));
    QTest::mouseRelease(navigator_, Qt::LeftButton, {}, Centre(B::Insert));

    // The release over the pressed button acts, and the glyph returns to its resting place.
    EXPECT_EQ(host_.log, (std::vector<std::string>{"focus", "Insert record"}));
    EXPECT_EQ(FindColor(Picture(), kNavy, insert).bounds, up);
}

TEST_F(NavigatorBar, EnabledButtonsFollowThePointerWithAHotLook) {
    const QRect insert = navigator_->ButtonRect(B::Insert);
    const QRect post = navigator_->ButtonRect(B::Post);
    // Only the button's top row is examined; the hot look is detected as anything other than face
    // colour there.
    const auto faceOnly = [this](const QRect& rect) {
        const QImage picture = Picture();
        return FindColor(picture, Face(), QRect(rect.topLeft(), QSize(rect.width(), 1))).count ==
               rect.width();
    };
    ASSERT_TRUE(faceOnly(insert));

    QTest::mouseMove(navigator_, Centre(B::Insert));
    EXPECT_FALSE(faceOnly(insert)) << "hot";
    // Moving onto Post drops Insert's hot look, and Post, disabled, gains none.
    QTest::mouseMove(navigator_, Centre(B::Post));
    EXPECT_TRUE(faceOnly(insert)) << "no longer hot";
    EXPECT_TRUE(faceOnly(post)) << "disabled buttons get no hot look";
}

TEST_F(NavigatorBar, NoHintAppearsOverTheButtons) {
    buttons_.Insert()->SetHint(QStringLiteral("Add a combatant"));
    window_.setToolTip(QStringLiteral("the grid's own hint"));
    const QPoint at = Centre(B::Insert);
    // Sent straight to the bar, with both the button's hint and the window's tool tip set, so
    // either could appear.
    QHelpEvent hint(QEvent::ToolTip, at, navigator_->mapToGlobal(at));
    QApplication::sendEvent(navigator_, &hint);
    EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
    // Hides any tool tip so none carries into later tests.
    QToolTip::hideText();
}

TEST_F(NavigatorBar, AFailureClosingTheEditorIsShownAndNothingIsPressed) {
    host_.focusFails = true;
    QString shown;
    QTimer answer;
    answer.setInterval(10);
    // The error box is shown modally from inside the press, so this timer fires in the box's own
    // loop while mousePress has not returned.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Polled every 10 ms until the box appears.
        if (!box)
            return;
        // Stopped at once so no later box is answered.
        answer.stop();
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    answer.start();
    const QRect insert = navigator_->ButtonRect(B::Insert);
    // Where the glyph rests before the press, to check the failed press does not draw it pressed.
    const QRect up = FindColor(Picture(), kNavy, insert).bounds;

    QTest::mousePress(navigator_, Qt::LeftButton, {}, Centre(B::Insert));
    answer.stop();
    EXPECT_EQ(shown.toStdString(), TApplication::ErrorBoxText(kEditorFailure).toStdString());
    EXPECT_EQ(FindColor(Picture(), kNavy, insert).bounds, up) << "not drawn pressed";
    // The release after a failed press acts on nothing: the log keeps only the focus attempt.
    QTest::mouseRelease(navigator_, Qt::LeftButton, {}, Centre(B::Insert));
    EXPECT_EQ(host_.log, std::vector<std::string>{"focus"});
}

} // namespace
} // namespace trevalo::test
