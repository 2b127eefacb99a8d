// Names a layout writes are checked as it loads: a misspelt editor class, label layout or glyph,
// and a navigator button that does nothing made visible, each fail with the name.
#include "components/forms/LayoutLoader.h"
#include "components/forms/TForm.h"
#include "components/grid/view/TDBColumn.h"
#include "platform/Exception.h"
#include "tracker/program/RegisterComponents.h"

#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace trevalo {
namespace {

// A table view whose navigator shows Refresh as \p refresh says and hides the other buttons
// without an action, as the tracker's layout does, with \p more settings after them.
QByteArray TableView(const char* refresh, const char* more = "") {
    // refresh and more are spliced into the JSON unquoted, so refresh must be a JSON literal such
    // as false, and more must begin with its own comma; the two closing braces end the properties
    // and then the view.
    return QByteArray(R"({"class": "TDBTableView", "name": "tv", "properties": {
        "NavigatorButtons.SaveBookmark.Visible": false,
        "NavigatorButtons.GotoBookmark.Visible": false, "NavigatorButtons.Filter.Visible": false,
        "NavigatorButtons.Refresh.Visible": )") +
           refresh + more + "}}";
}

// child may be several comma-separated objects, as the first and last cases pass, each becoming a
// child of the form.
QByteArray Form(const QByteArray& child) {
    return R"({"class": "TForm", "name": "frm", "children": [)" + child + "]}";
}

// Returns the message of the Exception that Load throws, or "no error" when the layout loads; any
// other exception type is not caught here.
QString LoadError(const QByteArray& layout) {
    // Runs before every load, so the class names in the layout can be looked up whichever case
    // runs first.
    RegisterComponents();
    TForm form;
    // The event lookup answers null for every name.
    LayoutLoader loader(form, [](const QString&) -> const TNotifyEvent* { return nullptr; });
    try {
        loader.Load(layout);
    } catch (const Exception& error) {
        return error.Message();
    }
    return QStringLiteral("no error");
}

// label names the test, layout is the form's child JSON, and message is the text LoadError must
// return.
struct Case {
    const char* label;
    QByteArray layout;
    const char* message;
};

// gtest prints a failing parameter through PrintTo; printing only the label keeps the raw JSON out
// of the output.
void PrintTo(const Case& row, std::ostream* out) {
    *out << row.label;
}

class LayoutNames : public testing::TestWithParam<Case> {};

TEST_P(LayoutNames, AreCheckedAsTheLayoutLoads) {
    EXPECT_EQ(LoadError(Form(GetParam().layout)), QString::fromLatin1(GetParam().message));
}

// Each refusal names the object, the property path and the bad value. A navigator button left at
// its default counts as shown and is refused like Refresh set to true. Settings with no effect,
// such as IncSearch, DisplayGrayed, PacketRecords and ConfirmDelete, load without error.
INSTANTIATE_TEST_SUITE_P(
    Table, LayoutNames,
    testing::Values(
        Case{"known editor classes and a bundled glyph",
             R"({"class": "TDBColumn", "name": "a", "properties": {
                 "PropertiesClassName": "TButtonEditProperties",
                 "Properties.Glyph": ":/tracker/DoneGlyph.png"}},
                {"class": "TDBColumn", "name": "b",
                 "properties": {"PropertiesClassName": "TCheckBoxProperties"}},
                {"class": "TDBColumn", "name": "c",
                 "properties": {"PropertiesClassName": "TTextEditProperties"}},
                {"class": "TStyledLabel", "name": "l", "properties": {"Layout": "tlCenter"}},)" +
                 TableView("false"),
             "no error"},
        Case{"a misspelt editor class",
             R"({"class": "TDBColumn", "name": "col",
                 "properties": {"PropertiesClassName": "TButonEditProperties"}})",
             "Error reading col.PropertiesClassName: Class TButonEditProperties not found"},
        Case{"a misspelt label layout",
             R"({"class": "TStyledLabel", "name": "lbl", "properties": {"Layout": "tlMiddle"}})",
             "Error reading lbl.Layout: Invalid property value: tlMiddle"},
        Case{"a missing glyph",
             R"({"class": "TDBColumn", "name": "col",
                 "properties": {"Properties.Glyph": ":/tracker/NoSuchGlyph.png"}})",
             "Error reading col.Properties.Glyph: Glyph :/tracker/NoSuchGlyph.png not found"},
        Case{"the Refresh button shown", TableView("true"),
             "Error reading tv.NavigatorButtons.Refresh.Visible: Must be False: the button does "
             "nothing"},
        Case{"the Filter button left at its default",
             R"({"class": "TDBTableView", "name": "tv", "properties": {
                 "NavigatorButtons.Refresh.Visible": false,
                 "NavigatorButtons.SaveBookmark.Visible": false,
                 "NavigatorButtons.GotoBookmark.Visible": false}})",
             "Error reading tv.NavigatorButtons.Filter.Visible: Must be False: the button does "
             "nothing"},
        Case{"settings that have no effect are accepted",
             R"({"class": "TDBColumn", "name": "col", "properties": {"Options.IncSearch": false,
                 "Properties.DisplayGrayed": "?"}},
                {"class": "TWorkingView", "name": "wv", "properties": {"PacketRecords": 10}},)" +
                 TableView("false", R"(, "NavigatorButtons.ConfirmDelete": true)"),
             "no error"}),
    [](const testing::TestParamInfo<Case>& info) {
        // The test name keeps only the label's letters and digits, so "a misspelt editor class"
        // becomes "amisspelteditorclass"; labels must stay distinct after this, since gtest
        // rejects duplicate names.
        std::string name;
        // Each char is cast to unsigned char before isalnum, because passing a negative char value
        // to it is undefined.
        for (const char c : std::string(info.param.label))
            if (std::isalnum(static_cast<unsigned char>(c)))
                name += c;
        return name;
    });

// A column with no editor class set has Text cells; TCheckBoxProperties gives CheckBox and
// TButtonEditProperties gives Button.
TEST(LayoutNames, AColumnsEditorClassDecidesItsCells) {
    TDBColumn column;
    EXPECT_EQ(column.CellKind(), TDBColumn::Kind::Text);
    column.SetPropertiesClassName(QStringLiteral("TCheckBoxProperties"));
    EXPECT_EQ(column.CellKind(), TDBColumn::Kind::CheckBox);
    column.SetPropertiesClassName(QStringLiteral("TButtonEditProperties"));
    EXPECT_EQ(column.CellKind(), TDBColumn::Kind::Button);
    // Class names match case-sensitively: the lower-case spelling throws, and the column keeps
    // both its previous kind and its previous name.
    EXPECT_THROW(column.SetPropertiesClassName(QStringLiteral("tbuttoneditproperties")), Exception);
    EXPECT_EQ(column.CellKind(), TDBColumn::Kind::Button) << "a refused name changes nothing";
    EXPECT_EQ(column.PropertiesClassName(), QStringLiteral("TButtonEditProperties"));
}

} // namespace
} // namespace trevalo
