// The window procedure's message rules and the one-message pump, on a real
// window under Wine: messages are sent or posted to it as Windows would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "message_storm.h"
#include "opengl_window.h"
#include "quad.h"
#include "test_context.h"
#include "vitrum.h"
#include "win32_child.h"

using namespace Vitrum;

namespace {

// Counts calls to countContextMenu. SetUp resets it, so each test sees only the context menus that
// its own messages produced.
int contextMenuCalls = 0;
// The arguments of the last command passed on to GETINPUTCOMMAND. SetUp zeroes lastCommand, so a
// null window afterwards means the callback never ran.
struct CommandCall {
  HWND window;
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
} lastCommand{};

void countContextMenu() { ++contextMenuCalls; }

// Used as GETINPUTCOMMAND. The tests expect WM_COMMAND to return 0 even when this callback runs,
// which is why its 1234 is never seen.
LRESULT CALLBACK recordCommand(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  lastCommand = {window, message, wparam, lparam};
  return 1234;  // discarded by the window procedure
}

// Reads the title into a zeroed 256-byte buffer. Longer titles come back truncated, which is
// enough for the titles compared here.
std::string title() {
  char text[256] = {};
  GetWindowTextA(HWINDOW, text, sizeof text);
  return text;
}

// Packs client coordinates as Windows does. Casting to WORD turns -10 into 65526 in the low word,
// so the window procedure must read the word as signed to get -10 back.
LPARAM at(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

class WindowProcedure : public vitrum_test::OpenGLWindowTest {
 protected:
  static void SetUpTestSuite() {
    OGLWINDOWSETTING(ARROW, "", GENERIC, "");
    // One window serves every test in the suite, so SetUp has to undo whatever the previous test
    // changed.
    vitrum_test::openGLWindow("Vitrum wndproc test", 400, 300);
  }
  // Every test starts from the state the window had when it was created.
  void SetUp() override {
    OpenGLWindowTest::SetUp();
    MOUSEFREE = SHOWMENUBAR = VIEWFPS = false;
    GETINPUTCOMMAND = nullptr;
    CREATEMOUSEMENU = nullptr;
    contextMenuCalls = 0;
    lastCommand = {};
    // The button-ups release any capture and clear drag flags left over from the previous test.
    SendMessageA(HWINDOW, WM_LBUTTONUP, 0, 0);
    SendMessageA(HWINDOW, WM_RBUTTONUP, 0, 0);
    // Bounded: in free-look mode every handled move re-centres the cursor, which
    // Wine answers with another move.
    vitrum_test::pumpQueue(100);
    // Clears all 501 entries, 0 through 500, which is the whole range the table holds.
    for (long long key = 0; key <= 500; ++key) SETKEY[key] = LONGFALSE;
    // Restores the title that the FPS test rewrites.
    SetWindowTextA(HWINDOW, SETTITLENAME);
    RECT client;
    GetClientRect(HWINDOW, &client);
    // Restores WIDTH and HEIGHT from the real client area after the size test has overwritten them
    // with 320×180 or 0×0.
    GLRESIZEWINDOW(client.right, client.bottom);
    // The Escape test clears ACTIVE and the free-look test raises MSPEED; both go back to their
    // defaults here.
    ACTIVE = true;
    MSPEED = 2;
    XROT = YROT = XROT2 = YROT2 = DEPTH = DEPTH2 = 0;
  }
};

TEST_F(WindowProcedure, KeysFillTheTableUntilReleasedAndAnyReleaseEndsFreeLook) {
  SendMessageA(HWINDOW, WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(SETKEY['A'], LONGTRUE);
  MOUSEFREE = true;
  // Releasing any key, not only the one that was pressed, is expected to end free look, while 'A'
  // stays down.
  SendMessageA(HWINDOW, WM_KEYUP, VK_SPACE, 0);  // another key's release
  EXPECT_FALSE(MOUSEFREE);
  EXPECT_EQ(SETKEY['A'], LONGTRUE);
  SendMessageA(HWINDOW, WM_KEYUP, 'A', 0);
  EXPECT_EQ(SETKEY['A'], LONGFALSE);
  // F10 and Alt combinations arrive as system keys and never reach the table.
  SendMessageA(HWINDOW, WM_SYSKEYDOWN, VK_F10, 0);
  EXPECT_EQ(SETKEY[VK_F10], LONGFALSE);
}

TEST_F(WindowProcedure, EscapeEndsTheLoopWithoutDestroyingTheWindow) {
  // Escape returns 0 and clears ACTIVE, but it leaves the window alive and does not record the key
  // in the table.
  EXPECT_EQ(SendMessageA(HWINDOW, WM_KEYDOWN, VK_ESCAPE, 0), 0);
  EXPECT_FALSE(ACTIVE);
  EXPECT_TRUE(IsWindow(HWINDOW));
  EXPECT_EQ(SETKEY[VK_ESCAPE], LONGFALSE);
  MSG quit;
  // Escape also posts WM_QUIT. Removing it here keeps it from reaching the pump in later tests.
  EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(WindowProcedure, LeftDragTurnsAndCapturesTheMouse) {
  SendMessageA(HWINDOW, WM_LBUTTONDOWN, MK_LBUTTON, at(100, 50));
  EXPECT_EQ(GetCapture(), HWINDOW);
  EXPECT_TRUE(LEFTMOUSEDOWN && LEFTMOUSEDOWN2);
  SendMessageA(HWINDOW, WM_MOUSEMOVE, MK_LBUTTON, at(110, 50));
  // One degree of YROT per pixel of horizontal drag: 100 to 110 gives +10. The next move, from 110
  // to -10, gives 10 - 120 = -110.
  EXPECT_FLOAT_EQ(YROT, 10);
  EXPECT_FLOAT_EQ(YROT2, 10);
  EXPECT_EQ(SETOMX, 110);
  // Captured and dragged past the left edge: a small negative x, not 65535.
  SendMessageA(HWINDOW, WM_MOUSEMOVE, MK_LBUTTON, at(-10, 50));
  EXPECT_FLOAT_EQ(YROT, -110);
  EXPECT_EQ(SETOMX, -10);
  SendMessageA(HWINDOW, WM_LBUTTONUP, 0, at(-10, 50));
  // Release drops capture and zeroes the drag anchors XCOORD and SETMX.
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(LEFTMOUSEDOWN);
  EXPECT_EQ(XCOORD, 0);
  EXPECT_EQ(SETMX, 0);
}

TEST_F(WindowProcedure, RightDragZoomsUnlessInFreeLook) {
  SendMessageA(HWINDOW, WM_RBUTTONDOWN, MK_RBUTTON, at(10, 40));
  EXPECT_EQ(GetCapture(), HWINDOW);
  SendMessageA(HWINDOW, WM_MOUSEMOVE, MK_RBUTTON, at(10, 50));
  // Moving from y 40 to 50 gave DEPTH -2. In free look the next move, 40 pixels further, must
  // leave DEPTH unchanged.
  EXPECT_FLOAT_EQ(DEPTH, -2);
  EXPECT_FLOAT_EQ(DEPTH2, -2);
  MOUSEFREE = true;
  SendMessageA(HWINDOW, WM_MOUSEMOVE, MK_RBUTTON, at(10, 90));
  EXPECT_FLOAT_EQ(DEPTH, -2);
  SendMessageA(HWINDOW, WM_RBUTTONUP, 0, at(10, 90));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(RIGHTMOUSEDOWN || RIGHTMOUSEDOWN2);
}

TEST_F(WindowProcedure, FreeLookMeasuresFromTheScreenCentreAndPutsTheCursorBack) {
  // Free look is tested only with the window in the foreground. The position is read from the real
  // cursor, not from lParam, which is why lParam is at(0, 0).
  SetForegroundWindow(HWINDOW);
  ASSERT_EQ(GetForegroundWindow(), HWINDOW);
  MOUSEFREE = true;
  const int cx = WIDTH / 2, cy = HEIGHT / 2;
  SetCursorPos(cx + 200, cy + 100);
  SendMessageA(HWINDOW, WM_MOUSEMOVE, 0, at(0, 0));
  EXPECT_EQ(MPOS.x, cx + 200);
  EXPECT_EQ(MPOS.y, cy + 100);
  EXPECT_FLOAT_EQ(XROT, 4);  // 200 px over 100, times speed 2
  EXPECT_FLOAT_EQ(YROT, 2);  // 100 px down
  POINT cursor;
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, cx);
  EXPECT_EQ(cursor.y, cy);
  MSPEED = 50;
  SetCursorPos(cx + 10, cy + 500);
  SendMessageA(HWINDOW, WM_MOUSEMOVE, 0, at(0, 0));
  // Each axis adds its offset from the centre, divided by 100 and times MSPEED. 10 px at speed 50
  // adds 5. 500 px adds 250 to YROT 2, and the result is clamped to 60.
  EXPECT_FLOAT_EQ(XROT, 9);   // 4 + 10 / 100 * 50
  EXPECT_FLOAT_EQ(YROT, 60);  // 2 + 250, clamped
  EXPECT_FLOAT_EQ(YROT2, 60);
  MSPEED = 200;
  SetCursorPos(cx, cy - 100);
  SendMessageA(HWINDOW, WM_MOUSEMOVE, 0, at(0, 0));
  // 60 + (-100 / 100 × 200) = -140, which is clamped to the lower limit -60.
  EXPECT_FLOAT_EQ(YROT, -60);
  MOUSEFREE = false;
}

TEST_F(WindowProcedure, FpsTimerWritesTheRoundedFigureIntoTheTitle) {
  SendMessageA(HWINDOW, WM_TIMER, FPS_TIMER, 0);  // VIEWFPS is off
  EXPECT_EQ(title(), "Vitrum wndproc test");
  VIEWFPS = true;
  FPSCOUNT = 300;
  // Only FPS_TIMER is acted on. Another timer id leaves the count untouched.
  SendMessageA(HWINDOW, WM_TIMER, 2, 0);  // another timer
  EXPECT_EQ(FPSCOUNT, 300);
  SendMessageA(HWINDOW, WM_TIMER, FPS_TIMER, 0);
  // Both expected titles fit the count divided by 5 and rounded: 300 gives 60, and 13 gives 2.6,
  // so 3. Each tick also resets FPSCOUNT to 0.
  EXPECT_EQ(title(), "Vitrum wndproc test - FPS [60]");
  EXPECT_EQ(FPSCOUNTSTR, "60");
  EXPECT_EQ(FPSCOUNT, 0);
  FPSCOUNT = 13;
  SendMessageA(HWINDOW, WM_TIMER, FPS_TIMER, 0);
  EXPECT_EQ(title(), "Vitrum wndproc test - FPS [3]");
  VIEWFPS = false;
  SetWindowTextA(HWINDOW, SETTITLENAME);
}

TEST_F(WindowProcedure, MenuCallbacksRunOnlyWhenTheMenuIsEnabled) {
  GETINPUTCOMMAND = recordCommand;
  CREATEMOUSEMENU = countContextMenu;
  // With SHOWMENUBAR off, neither callback runs, even though both are set.
  EXPECT_EQ(SendMessageA(HWINDOW, WM_COMMAND, 7, 9), 0);
  EXPECT_EQ(lastCommand.window, nullptr);
  SendMessageA(HWINDOW, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(HWINDOW), at(200, 150));
  EXPECT_EQ(contextMenuCalls, 0);
  SHOWMENUBAR = true;
  EXPECT_EQ(SendMessageA(HWINDOW, WM_COMMAND, 7, 9), 0);
  EXPECT_EQ(lastCommand.window, HWINDOW);
  EXPECT_EQ(lastCommand.message, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(lastCommand.wparam, 7u);
  EXPECT_EQ(lastCommand.lparam, 9);
  SendMessageA(HWINDOW, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(HWINDOW), at(200, 150));
  EXPECT_EQ(contextMenuCalls, 1);
  // With the menu enabled and both callbacks null, the messages must still be handled without
  // calling anything.
  CREATEMOUSEMENU = nullptr;  // enabled menu, no callbacks: nothing is called
  GETINPUTCOMMAND = nullptr;
  SendMessageA(HWINDOW, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(HWINDOW), at(200, 150));
  EXPECT_EQ(SendMessageA(HWINDOW, WM_COMMAND, 7, 9), 0);
}

TEST_F(WindowProcedure, SizeMessagesStoreTheClientSizeOnly) {
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  SendMessageA(HWINDOW, WM_SIZE, SIZE_RESTORED, at(320, 180));
  EXPECT_EQ(WIDTH, 320);
  EXPECT_EQ(HEIGHT, 180);
  GLint after[4];
  glGetIntegerv(GL_VIEWPORT, after);
  // WM_SIZE only stores the size. The GL viewport width stays at its old value.
  EXPECT_EQ(after[2], viewport[2]);
  SendMessageA(HWINDOW, WM_SIZE, SIZE_MINIMIZED, 0);
  EXPECT_EQ(WIDTH, 0);
  EXPECT_EQ(HEIGHT, 0);
}

TEST_F(WindowProcedure, PumpHandlesOneMessagePerCallAndNeverBlocks) {
  // Each SETGLMSG call takes at most one message. With an empty queue it returns at once instead
  // of waiting.
  SETGLMSG();  // nothing waiting: returns at once
  // Function keys: TranslateMessage adds no WM_CHAR for them.
  for (WPARAM key : {VK_F2, VK_F3, VK_F4}) PostMessageA(HWINDOW, WM_KEYDOWN, key, 0);
  // Three keys are queued, and each call dispatches only the oldest, in posting order.
  SETGLMSG();
  EXPECT_EQ(SETKEY[VK_F2], LONGTRUE);
  EXPECT_EQ(SETKEY[VK_F3], LONGFALSE);
  SETGLMSG();
  EXPECT_EQ(SETKEY[VK_F3], LONGTRUE);
  EXPECT_EQ(SETKEY[VK_F4], LONGFALSE);
  SETGLMSG();
  EXPECT_EQ(SETKEY[VK_F4], LONGTRUE);
  // WM_QUIT is taken and dispatched like any other message.
  PostQuitMessage(0);
  SETGLMSG();
  // After the call, MSG_ holds WM_QUIT. The peek shows that it was taken off the queue and not
  // left behind.
  EXPECT_EQ(MSG_.message, static_cast<UINT>(WM_QUIT));
  MSG none;
  EXPECT_FALSE(PeekMessageA(&none, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

// Any program may post key messages with any code to the window.
TEST_F(WindowProcedure, KeyCodesBeyondTheTableLeaveItAloneButKeyUpStillEndsFreeLook) {
  SendMessageA(HWINDOW, WM_KEYDOWN, 'B', 0);
  // Codes just past the table, far past it, and the largest WPARAM. Each one goes through both the
  // sent path and the posted-and-pumped path.
  for (WPARAM key : {WPARAM{501}, WPARAM{1000}, WPARAM{65535}, ~WPARAM{0}}) {
    // Labels any failure with the key code being tried.
    const vitrum_test::Context trace(key);
    SendMessageA(HWINDOW, WM_KEYDOWN, key, 0);
    PostMessageA(HWINDOW, WM_KEYDOWN, key, 0);
    SETGLMSG();
    MOUSEFREE = true;
    PostMessageA(HWINDOW, WM_KEYUP, key, 0);
    SETGLMSG();
    EXPECT_FALSE(MOUSEFREE);
    EXPECT_TRUE(ACTIVE);
  }
  // Neither 'B' nor entry 500 may be touched by the out-of-range codes.
  EXPECT_EQ(SETKEY['B'], LONGTRUE);
  EXPECT_EQ(SETKEY[500], LONGFALSE);
  SendMessageA(HWINDOW, WM_KEYDOWN, 500, 0);  // the last code the table holds
  EXPECT_EQ(SETKEY[500], LONGTRUE);
  SendMessageA(HWINDOW, WM_KEYUP, 500, 0);
  SendMessageA(HWINDOW, WM_KEYUP, 'B', 0);
}

// A frame as the demo draws one: pump, both projections, navigation, a quad.
void drawFrame() {
  // Counts a frame for the FPS timer to report.
  ++FPSCOUNT;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  OPENGL_I2D(0, 0, 0, 0);
  OPENGL_INIT(100, 0, 0, 0.2, 0);
  SETGLMOUSEMOVE(GL_M0, 2);
  vitrum_test::quad({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
  SwapBuffers(DCWINDOW);
}

// A real click and a real Escape, through the system's input queue.
void sendInput(DWORD mouseFlags, WORD key, DWORD keyFlags) {
  INPUT input{};
  if (mouseFlags) {
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = mouseFlags;
  } else {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = keyFlags;
  }
  SendInput(1, &input, sizeof input);
}

template <typename Done>
bool pumpUntil(Done done) {
  // At most 200 rounds, each pumping up to 100 messages and then sleeping 5 ms.
  for (int i = 0; i < 200 && !done(); ++i) {
    vitrum_test::pumpQueue(100);
    Sleep(5);
  }
  // The final call to done() lets a condition met during the last round still count as success.
  return done();
}

TEST_F(WindowProcedure, SurvivesASeededMessageStormAndStillAnswersAClickAndEscape) {
  SHOWMENUBAR = VIEWFPS = true;
  GETINPUTCOMMAND = recordCommand;
  CREATEMOUSEMENU = countContextMenu;
  SetForegroundWindow(HWINDOW);
  vitrum_test::MessageStorm storm(vitrum_test::stormSeed(),
                                  {WM_CREATE, WM_SIZE, WM_PAINT, WM_CONTEXTMENU, WM_KEYDOWN, WM_KEYUP, WM_COMMAND,
                                   WM_TIMER, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP});
  // Seeded from the storm's seed, so a rerun with the same seed toggles free look at the same
  // points.
  std::minstd_rand application(storm.seed());
  // The expected size starts as the current one, for the case where no WM_SIZE arrives before a
  // check.
  LPARAM lastSize = MAKELPARAM(WIDTH, HEIGHT);
  unsigned handled = 0;
  std::string broken;
  const auto check = [&](const vitrum_test::StormMessage& m) {
    // Only the first broken rule is kept. After that, handled stops growing and so marks the point
    // where it failed.
    if (!broken.empty()) return;
    ++handled;
    if (m.message == WM_SIZE) lastSize = m.lparam;
    const bool key = m.message == WM_KEYDOWN || m.message == WM_KEYUP;
    // The 60-degree limit is checked only for moves taken in free look with the window in the
    // foreground, the same conditions the free-look test sets up.
    const bool freeLookMove = m.message == WM_MOUSEMOVE && MOUSEFREE && GetForegroundWindow() == HWINDOW;
    if (!IsWindow(HWINDOW) || !ACTIVE) broken = "the window or ACTIVE is gone";
    else if (WIDTH != LOWORD(lastSize) || HEIGHT != HIWORD(lastSize))
      broken = "WIDTH, HEIGHT differ from the last WM_SIZE";
    else if (LEFTMOUSEDOWN != LEFTMOUSEDOWN2 || RIGHTMOUSEDOWN != RIGHTMOUSEDOWN2) broken = "the button flags differ";
    else if (!LEFTMOUSEDOWN && (XCOORD || YCOORD || SETMX || SETMY)) broken = "a left-drag anchor outlives the release";
    else if (!std::isfinite(XROT) || !std::isfinite(YROT) || !std::isfinite(DEPTH) || !std::isfinite(XROT2) ||
             !std::isfinite(YROT2) || !std::isfinite(DEPTH2))
      broken = "an angle or distance is not finite";
    else if (freeLookMove && (std::fabs(YROT) > 60 || std::fabs(YROT2) > 60)) broken = "free look left YROT beyond 60";
    else if (key && m.wparam <= 500 &&
             SETKEY[static_cast<long long>(m.wparam)] != (m.message == WM_KEYDOWN ? LONGTRUE : LONGFALSE))
      broken = "a key is not in the table as its last message left it";
    if (!broken.empty()) broken += vitrum_test::stormPlace(handled, m);
    // The application switches free look now and then, as a program's keys would.
    if (application() % 50 == 0) MOUSEFREE = !MOUSEFREE;
  };
  const unsigned length = vitrum_test::stormLength();
  const auto counts = vitrum_test::runStorm(HWINDOW, storm, length, 100, check, drawFrame);
  std::printf("messages survived: %u sent, %u posted, %u frames drawn\n", counts.sent, counts.posted, counts.frames);
  EXPECT_EQ(broken, "") << "seed " << storm.seed();
  EXPECT_EQ(counts.sent + counts.posted, length);
  // The storm must leave every entry holding exactly LONGTRUE or LONGFALSE, with no other value
  // written into the table.
  for (long long key = 0; key <= 500; ++key) ASSERT_TRUE(SETKEY[key] == LONGTRUE || SETKEY[key] == LONGFALSE) << key;

  // Clears the storm's state so that the real click and Escape meet a plain window with nothing
  // captured.
  MOUSEFREE = SHOWMENUBAR = VIEWFPS = false;
  SendMessageA(HWINDOW, WM_LBUTTONUP, 0, 0);
  SendMessageA(HWINDOW, WM_RBUTTONUP, 0, 0);
  vitrum_test::pumpQueue();
  SetWindowPos(HWINDOW, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow(HWINDOW);
  // The click is at client (60, 40). The expected SETMX and SETMY show that the procedure stores
  // client coordinates, not screen ones.
  POINT click{60, 40};
  ClientToScreen(HWINDOW, &click);
  SetCursorPos(click.x, click.y);
  sendInput(MOUSEEVENTF_LEFTDOWN, 0, 0);
  ASSERT_TRUE(pumpUntil([] { return LEFTMOUSEDOWN; }));
  EXPECT_EQ(SETMX, 60);
  EXPECT_EQ(SETMY, 40);
  EXPECT_EQ(GetCapture(), HWINDOW);
  sendInput(MOUSEEVENTF_LEFTUP, 0, 0);
  EXPECT_TRUE(pumpUntil([] { return !LEFTMOUSEDOWN; }));
  EXPECT_EQ(GetCapture(), nullptr);
  // Escape is pressed and released through the input queue; the press alone is expected to clear
  // ACTIVE.
  sendInput(0, VK_ESCAPE, 0);
  sendInput(0, VK_ESCAPE, KEYEVENTF_KEYUP);
  EXPECT_TRUE(pumpUntil([] { return !ACTIVE; }));
  EXPECT_TRUE(IsWindow(HWINDOW));
}

// The messages the storm leaves out, each on a window of its own: what the
// window and ACTIVE are after it has been handled.
const struct Closing {
  const char* what;
  UINT message;
  WPARAM wparam;
  // Whether the case posts the message, which puts it through the pump, or sends it straight to
  // the procedure.
  bool posted;
  bool windowRemains;
  bool active;
} kClosing[] = {
    {"WM_CLOSE", WM_CLOSE, 0, true, false, false},
    {"SC_CLOSE", WM_SYSCOMMAND, SC_CLOSE, true, false, false},
    {"WM_DESTROY sent", WM_DESTROY, 0, false, true, false},
    {"WM_QUIT", WM_QUIT, 0, true, true, true},
    {"WM_ENDSESSION", WM_ENDSESSION, TRUE, false, true, true},
    {"WM_QUERYENDSESSION", WM_QUERYENDSESSION, 0, false, true, true},
    {"Escape posted", WM_KEYDOWN, VK_ESCAPE, true, true, false},
};

// Runs one row of kClosing in a child process, since several rows destroy the window or end the
// loop. The row index comes from VITRUM_CLOSING.
VITRUM_CHILD_SCENARIO(closing_message) {
  const Closing& c = kClosing[std::atoi(std::getenv("VITRUM_CLOSING"))];
  vitrum_test::openGLWindow("Closing", 200, 100);
  if (c.posted) PostMessageA(HWINDOW, c.message, c.wparam, 0);
  else SendMessageA(HWINDOW, c.message, c.wparam, 0);
  // Pumps at most 20 messages, stopping as soon as the window is gone.
  for (int frame = 0; frame < 20 && IsWindow(HWINDOW); ++frame) SETGLMSG();
  // Prints the result in the form the parent searches for.
  std::printf("window %d active %d\n", IsWindow(HWINDOW) ? 1 : 0, ACTIVE ? 1 : 0);
  return 0;
}

TEST(WindowProcedureChild, MessagesThatCloseTheWindowOrEndTheSessionDoWhatDefaultProcessingDoes) {
  for (std::size_t i = 0; i < std::size(kClosing); ++i) {
    const Closing& c = kClosing[i];
    const vitrum_test::Context trace(c.what);
    SetEnvironmentVariableA("VITRUM_CLOSING", std::to_string(i).c_str());
    const auto run = vitrum_test::runChild("closing_message");
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    // std::to_string of a bool yields "1" or "0", which matches the %d the child prints.
    EXPECT_NE(run.output.find("window " + std::to_string(c.windowRemains) + " active " + std::to_string(c.active)),
              std::string::npos)
        << run.output;
  }
  // A null value removes the variable, so later children do not see it.
  SetEnvironmentVariableA("VITRUM_CLOSING", nullptr);
}

// The child's exit status is whatever reading SETKEY[501] does.
VITRUM_CHILD_SCENARIO(application_reads_key_501) { return SETKEY[501]; }

TEST(WindowProcedureChild, TheApplicationsOwnIndexBeyondTheTableIsARunTimeError) {
  const auto run = vitrum_test::runChild("application_reads_key_501");
  // Unlike the window procedure, which ignores codes beyond the table, the application's own read
  // past 500 is expected to end the process with RUNTIME_ERROR_STATUS and a bounds message.
  EXPECT_EQ(run.exitCode, static_cast<DWORD>(RUNTIME_ERROR_STATUS));
  EXPECT_NE(run.output.find("index 501 of SETKEY is outside its bounds 0..500"), std::string::npos) << run.output;
}

}  // namespace
