// A program that does, on request, what vitrum-run must catch: its command line
// names the fault. Without one it draws two colours and ends with status 0 on
// Escape.
//   blank          draws nothing
//   early          ends with status 3 half a second after its window appeared
//   status3        ends with status 3 on Escape
//   deaf           ignores Escape
//   crash          crashes half a second after its window appeared
//   hidden         shows no window
//   quick          ends at once with status 3, showing no window
//   splash         shows a caption-less window for 3 s, then the main window
//   palette        also shows a larger blank tool window "Palette" that takes the
//                  focus and ignores keys
//   twins          also shows a second captioned window "Twin"
//   question       asks OK/Cancel first; Cancel ends it with status 4
//   goodbye        asks whether to quit when Escape comes, and waits for the answer
//   noisy          writes a line to stdout every frame
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

const char* fault = "";
HWND main_window = nullptr;  // the splash's end does not end the program

bool is(const char* name) { return std::strcmp(fault, name) == 0; }

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      if (!is("blank") && !GetWindow(window, GW_OWNER) && !(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
        RECT area;
        GetClientRect(window, &area);
        area.right /= 2;
        HBRUSH red = CreateSolidBrush(RGB(200, 40, 40));
        FillRect(dc, &area, red);
        DeleteObject(red);
      }
      EndPaint(window, &paint);
      return 0;
    }
    case WM_TIMER:
      if (is("early")) PostQuitMessage(3);
      if (is("crash")) *static_cast<volatile int*>(nullptr) = 1;
      if (is("noisy")) std::printf("noise from frame %lu\n", GetTickCount());
      return 0;
    case WM_KEYDOWN:
      // The palette hears no keys: only the main window ends it.
      if (wparam != VK_ESCAPE || is("deaf") || (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) return 0;
      if (is("goodbye") && MessageBoxA(window, "Really quit?", "Runner goodbye", MB_YESNO) != IDYES) return 0;
      PostQuitMessage(is("status3") ? 3 : 0);
      return 0;
    case WM_DESTROY:
      if (window == main_window) PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

HWND window_of(DWORD extended, DWORD style, const char* title, int x, int y, int width, int height) {
  return CreateWindowExA(extended, "runner_subject", title, style | WS_VISIBLE, x, y, width, height, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int) {
  fault = command_line;
  if (is("hidden")) Sleep(INFINITE);
  if (is("quick")) return 3;
  if (is("question") && MessageBoxA(nullptr, "Go on?", "Runner question", MB_OKCANCEL) != IDOK) return 4;
  WNDCLASSA type{};
  type.lpfnWndProc = procedure;
  type.hInstance = instance;
  type.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  type.lpszClassName = "runner_subject";
  RegisterClassA(&type);
  if (is("splash")) {
    // Larger than the main window, and gone while the runner looks.
    HWND splash = window_of(0, WS_POPUP, "Splash", 20, 20, 400, 300);
    UpdateWindow(splash);
    Sleep(3000);
    DestroyWindow(splash);
  }
  HWND window = main_window = window_of(0, WS_CAPTION | WS_SYSMENU, "Runner subject", 40, 40, 320, 240);
  if (is("palette")) window_of(WS_EX_TOOLWINDOW, WS_CAPTION, "Palette", 380, 40, 400, 400);
  if (is("twins")) window_of(0, WS_CAPTION | WS_SYSMENU, "Twin", 380, 40, 320, 240);
  SetTimer(window, 1, 500, nullptr);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  std::fflush(stdout);
  return static_cast<int>(message.wParam);
}
