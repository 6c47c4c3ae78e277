/*
 * Checks that fields take their font name from a source function when their window is shown, and
 * that the control classes otherwise act as plain Qt widgets do. The source is set through a
 * static function and so reaches fields in every window, which is why the fixture clears it after
 * each test.
 */
#include "ledger/ControlClasses.h"

#include <QFontDatabase>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace vostan;

namespace {

// The window must stay the first member: the fields are built with it as parent, and it deletes
// them.
struct FieldWindow {
    QWidget window;
    FieldClass* field = new FieldClass(&window);
    FieldAreaClass* address = new FieldAreaClass(&window);
};

class ControlClassesTest : public ::testing::Test {
protected:
    // A test's source may refer to its local variables, so it must not outlive the test.
    void TearDown() override { FieldClass::setFontSource({}); }
};

} // namespace

TEST_F(ControlClassesTest, FieldsTakeTheControlFontWhenTheirWindowOpens)
{
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    const QString chosen = families.last();

    // Shown while no source is set, to learn which family a field has without one.
    FieldWindow before;
    before.window.show();
    const QString systemFamily = before.field->font().family();

    QString df = chosen;
    // The lambda holds df by reference, so clearing df further down changes its answer without
    // setting the source again.
    FieldClass::setFontSource([&df] { return df; });
    FieldWindow after;
    const int size = after.field->font().pointSize();
    after.window.show();
    EXPECT_EQ(after.field->font().family(), chosen);
    EXPECT_EQ(after.address->font().family(), chosen);
    EXPECT_EQ(after.field->font().pointSize(), size); // only the name changes
    // A window already open keeps its fields' font.
    EXPECT_EQ(before.field->font().family(), systemFamily);

    // An empty name leaves the system font.
    df.clear();
    FieldWindow plain;
    plain.window.show();
    EXPECT_EQ(plain.field->font().family(), systemFamily);
}

TEST_F(ControlClassesTest, ControlsBehaveAsTheStandardOnes)
{
    QWidget window;
    auto* ok = new ButtonClass("OK", &window);
    auto* single = new RadioClass("Single", &window);
    auto* group = new GroupClass("W-4 Data", &window);
    auto* label = new StaticClass("Amount:", &window);
    auto* field = new FieldClass(&window);
    label->setBuddy(field);
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{ok, single, group, label, field})
        layout->addWidget(w);
    window.show();
    // The clicks are placed by the widgets' geometry, so the window has to be up and laid out
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QSignalSpy pressed(ok, &QPushButton::clicked);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 1);
    QTest::mouseClick(single, Qt::LeftButton, {}, QPoint(6, single->height() / 2));
    EXPECT_TRUE(single->isChecked());
    EXPECT_EQ(group->title(), "W-4 Data");
    QTest::keyClicks(field, "12.50");
    EXPECT_EQ(field->text(), "12.50");
    EXPECT_EQ(label->buddy(), field);
}
