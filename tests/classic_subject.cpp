// A program in the shape of the classic Win32 OpenGL tutorials, with no Vitrum in
// it: a PeekMessage loop, a key table set on WM_KEYDOWN and cleared on WM_KEYUP
// and read once a frame, a frame of about 100 ms. Space toggles the clear colour
// (red, then blue); Escape ends it, returning the last message's wParam (the
// Escape key's 27), as those programs do.
#include <windows.h>

#include <GL/gl.h>

namespace {

bool keys[256];

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_KEYDOWN: keys[wparam & 0xFF] = true; return 0;
    case WM_KEYUP: keys[wparam & 0xFF] = false; return 0;
    case WM_CLOSE: PostQuitMessage(0); return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

HGLRC context_for(HDC dc) {
  PIXELFORMATDESCRIPTOR format{};
  format.nSize = sizeof format;
  format.nVersion = 1;
  format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = 24;
  format.cDepthBits = 16;
  SetPixelFormat(dc, ChoosePixelFormat(dc, &format), &format);
  HGLRC context = wglCreateContext(dc);
  wglMakeCurrent(dc, context);
  return context;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA type{};
  type.style = CS_OWNDC;
  type.lpfnWndProc = procedure;
  type.hInstance = instance;
  type.lpszClassName = "classic_subject";
  RegisterClassA(&type);
  HWND window = CreateWindowA("classic_subject", "Classic subject", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 320, 240,
                              nullptr, nullptr, instance, nullptr);
  HDC dc = GetDC(window);
  HGLRC context = context_for(dc);
  bool blue = false, space_was_down = false;
  MSG message{};
  bool done = false;
  while (!done) {
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        done = true;
      } else {
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
    } else if (keys[VK_ESCAPE]) {
      done = true;
    } else {
      if (keys[VK_SPACE] && !space_was_down) blue = !blue;
      space_was_down = keys[VK_SPACE];
      glClearColor(blue ? 0.1f : 0.8f, 0.1f, blue ? 0.8f : 0.1f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      glColor3f(1.0f, 1.0f, 1.0f);
      glRectf(-0.5f, -0.5f, 0.5f, 0.5f);
      SwapBuffers(dc);
      Sleep(100);
    }
  }
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(context);
  ReleaseDC(window, dc);
  DestroyWindow(window);
  return static_cast<int>(message.wParam);
}
