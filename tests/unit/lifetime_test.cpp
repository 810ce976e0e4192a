// Tavrolin tests: objects that go while their own code runs, and references that outlive what
// they came from. The sanitizer build runs these too: there, a use of freed memory fails them.
#include "framework/Label.h"
#include "framework/Picture.h"
#include "framework/PushButton.h"
#include "framework/RGBSurface.h"
#include "framework/Window.h"
#include "tests/support/WindowTesting.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include <type_traits>

namespace {

// A window with one button and one label, whose handlers may discard the window.
class Discardable : public Window {
  public:
    Discardable() : Window("Discardable.Discardable") {}
    void Layout() override {
        _SetProperties(*this, Window::Table({.Width = 200, .Height = 100, .Visible = true}));
    }
    void CreateControls() override {
        CreateControl<PushButton>(PushButton::Table(
            {.Name = "pbGo", .Left = 10, .Top = 10, .Width = 80, .Height = 20, .Caption = "Go"}));
        CreateControl<Label>(Label::Table(
            {.Name = "stGo", .Left = 10, .Top = 50, .Width = 80, .Height = 20, .Text = "Go"}));
    }
    std::shared_ptr<PushButton> pbGo() { return Control<PushButton>("pbGo"); }
    std::shared_ptr<Label> stGo() { return Control<Label>("stGo"); }
};

void DeleteDeferred() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Lifetimes : public testing::Test {
  protected:
    void SetUp() override {
        window_ = std::make_shared<Discardable>();
        window_->Constructor();
        button_ = WidgetOf(*window_->pbGo());
        label_ = WidgetOf(*window_->stGo());
        top_ = TopLevelOf(*window_);
    }
    void TearDown() override {
        if (window_)
            window_->Discard();
        DeleteDeferred();
    }

    // Makes the handler discard the window and drop the test's own reference to it, so that
    // the handler's control holds the last one to what it belongs to.
    void DiscardFromHandler() {
        auto* window = window_.get();
        window->Discard();
        window_.reset();
    }

    std::shared_ptr<Discardable> window_;
    QPointer<QWidget> button_, label_, top_;
};

TEST_F(Lifetimes, AButtonHandlerThatDiscardsItsWindowRunsOnUntilTheLoopIsBack) {
    int actions = 0;
    window_->pbGo()->Action.Attach([&](std::shared_ptr<PushButton> button) {
        ++actions;
        DiscardFromHandler();
        // The button, its widget and its window's widget are all still there while the
        // handler runs.
        EXPECT_EQ(button->Caption(), "Go");
        EXPECT_TRUE(button_);
        EXPECT_TRUE(top_);
    });
    Click(*window_->pbGo());
    EXPECT_EQ(actions, 1);
    // Still there until the event loop deletes them, hidden.
    ASSERT_TRUE(button_);
    EXPECT_FALSE(button_->isVisible());
    DeleteDeferred();
    EXPECT_FALSE(button_);
    EXPECT_FALSE(top_);
}

TEST_F(Lifetimes, ALabelHandlerThatDiscardsItsWindowGetsNoEventAfterIt) {
    int downs = 0, ups = 0;
    window_->stGo()->MouseDown.Attach([&](std::shared_ptr<Label>, int32_t, int32_t) {
        ++downs;
        DiscardFromHandler();
        return true;
    });
    window_->stGo()->MouseUp.Attach([&](std::shared_ptr<Label>, int32_t, int32_t) { ++ups; });
    ASSERT_TRUE(label_);
    QWidget* label = label_;
    SendMouse(*window_->stGo(), QEvent::MouseButtonPress);
    EXPECT_EQ(downs, 1);
    // The label's widget outlives the label until the loop is back; the release that follows
    // reaches it, and nothing behind it.
    ASSERT_TRUE(label_);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &release);
    EXPECT_EQ(ups, 0);
    DeleteDeferred();
    EXPECT_FALSE(label_);
}

TEST(ControlEvents, AControlWithoutAnOwnerRaisesNothingAndThrowsNothing) {
    // Not held by a shared pointer: its own reference cannot be taken. That fails inside the
    // dispatch boundary, as one line, and never crosses the event loop.
    QWidget area;
    PushButton button;
    Label label;
    button.BuildWidget(&area, "pbLone");
    label.BuildWidget(&area, "stLone");
    int raised = 0;
    button.Action.Attach([&](std::shared_ptr<PushButton>) { ++raised; });
    label.MouseDown.Attach(
        [&](std::shared_ptr<Label>, int32_t, int32_t) { return ++raised, true; });
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(Click(button));
    EXPECT_NO_THROW(SendMouse(label, QEvent::MouseButtonPress));
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(raised, 0);
    EXPECT_NE(logged.find("unhandled std::exception"), std::string::npos) << logged;
}

// The holder deletes its widget when it goes: a copy would delete it twice.
static_assert(!std::is_copy_constructible_v<RectControlPrivate>);
static_assert(!std::is_copy_assignable_v<RectControlPrivate>);

TEST(Surfaces, ASurfaceKeptAfterItsPictureIsGoneStillWorks) {
    auto surface = std::make_shared<Picture>(4, 4)->RGBSurface();
    const Color red = RGB(255, 0, 0);
    surface->Pixel(1, 2, red);
    const Color read = surface->Pixel(1, 2);
    EXPECT_EQ(read.Red, 255);
    EXPECT_EQ(read.Green, 0);
    EXPECT_EQ(read.Blue, 0);
    // A pixel never set is the new picture's white.
    EXPECT_EQ(surface->Pixel(0, 0).Green, 255);
}

TEST(Surfaces, ASurfaceDrawsOnItsPicture) {
    auto picture = std::make_shared<Picture>(4, 4);
    picture->RGBSurface()->Pixel(3, 3, RGB(0, 0, 255));
    const Color read = picture->RGBSurface()->Pixel(3, 3);
    EXPECT_EQ(read.Blue, 255);
    EXPECT_EQ(read.Red, 0);
}

TEST(NilChecks, TheCheckedReferenceOutlivesATemporaryArgument) {
    const auto& checked = NonNil(std::make_shared<std::string>("still here"));
    EXPECT_EQ(*checked, "still here");
    EXPECT_THROW(NonNil(std::shared_ptr<int>()), NilObjectException);
}

} // namespace
