// vitrum-run's eyes inside Wine: answers, one line of stdin at a time, about the
// top-level windows of the processes whose program file is named EXE (compared
// as a name, ignoring case, never as a pattern).
//   vitrum-windows.exe EXE
//   list             one line per window, top of the stacking order first:
//                    window HWND XID VISIBLE OWNED TOOL CAPTION X Y W H CX CY CW CH<TAB>CLASS<TAB>TITLE
//                    (X Y W H: the window, CX CY CW CH: its client area, both in
//                    screen coordinates; XID: the X window Wine made for it, 0 if
//                    none); a dialog box (#32770) shown adds
//                    box HWND<TAB>CAPTION<TAB>TEXT<TAB>BUTTON<TAB>BUTTON...
//   activate HWND    makes HWND the foreground window, so that keys reach it
//   press HWND TEXT  clicks the button of dialog HWND whose text (less its &) is TEXT
// Every answer ends with a line "end" (after "ok" or "failed ..." for the last
// two), so the caller reads up to it with a time limit.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* wanted_exe = "";

// Tabs and line ends inside a text would split its line.
std::string flat(std::string text) {
  for (char& c : text) {
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

std::string text_of(HWND window) {
  char text[1024] = "";
  GetWindowTextA(window, text, sizeof text);
  return flat(text);
}

std::string class_of(HWND window) {
  char name[256] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

// The file name of the program that owns WINDOW, without its folder.
std::string program_of(HWND window) {
  DWORD process_id = 0;
  GetWindowThreadProcessId(window, &process_id);
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
  if (!process) return "";
  char path[MAX_PATH * 2] = "";
  DWORD size = sizeof path;
  BOOL named = QueryFullProcessImageNameA(process, 0, path, &size);
  CloseHandle(process);
  if (!named) return "";
  const char* name = std::strrchr(path, '\\');
  return name ? name + 1 : path;
}

BOOL CALLBACK collect(HWND window, LPARAM found) {
  if (lstrcmpiA(program_of(window).c_str(), wanted_exe) == 0) reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  return TRUE;
}

std::vector<HWND> program_windows() {
  std::vector<HWND> found;
  EnumWindows(collect, reinterpret_cast<LPARAM>(&found));
  return found;
}

BOOL CALLBACK collect_children(HWND child, LPARAM found) {
  reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
  return TRUE;
}

std::vector<HWND> children_of(HWND window) {
  std::vector<HWND> found;
  EnumChildWindows(window, collect_children, reinterpret_cast<LPARAM>(&found));
  return found;
}

// By its own style: a box that is not shown yet has no visible children.
bool shown(HWND window) { return (GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

bool is_button(HWND child) { return lstrcmpiA(class_of(child).c_str(), "Button") == 0 && shown(child); }

// A button's text as its user reads it: "&Yes" is "Yes".
std::string label_of(HWND button) {
  std::string label;
  for (char c : text_of(button)) {
    if (c != '&') label += c;
  }
  return label;
}

// The box's text is its one static control with a text (the icon's has none).
void describe_box(HWND box) {
  std::string text, buttons;
  for (HWND child : children_of(box)) {
    if (is_button(child)) {
      buttons += "\t" + label_of(child);
    } else if (lstrcmpiA(class_of(child).c_str(), "Static") == 0 && text.empty()) {
      text = text_of(child);
    }
  }
  std::printf("box %p\t%s\t%s%s\n", static_cast<void*>(box), text_of(box).c_str(), text.c_str(), buttons.c_str());
}

void describe(HWND window) {
  RECT frame{}, client{};
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE), extended = GetWindowLongPtrA(window, GWL_EXSTYLE);
  // Wine keeps the X window of each of its windows in this property.
  auto x_window = reinterpret_cast<unsigned long long>(GetPropA(window, "__wine_x11_whole_window"));
  std::printf("window %p %llu %d %d %d %d %ld %ld %ld %ld %ld %ld %ld %ld\t%s\t%s\n", static_cast<void*>(window), x_window,
              IsWindowVisible(window) ? 1 : 0, GetWindow(window, GW_OWNER) ? 1 : 0, (extended & WS_EX_TOOLWINDOW) ? 1 : 0,
              (style & WS_CAPTION) == WS_CAPTION ? 1 : 0, frame.left, frame.top, frame.right - frame.left,
              frame.bottom - frame.top, origin.x, origin.y, client.right, client.bottom, class_of(window).c_str(),
              text_of(window).c_str());
  if (class_of(window) == "#32770" && IsWindowVisible(window)) describe_box(window);
}

HWND handle_in(const char* text) {
  void* handle = nullptr;
  return std::sscanf(text, "%p", &handle) == 1 ? static_cast<HWND>(handle) : nullptr;
}

bool press(HWND box, const std::string& label) {
  for (HWND child : children_of(box)) {
    if (is_button(child) && lstrcmpiA(label_of(child).c_str(), label.c_str()) == 0) {
      // A dialog that is not active may ignore the click.
      SetForegroundWindow(box);
      DWORD_PTR result = 0;
      SendMessageTimeoutA(child, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 2000, &result);
      return true;
    }
  }
  return false;
}

void answer(std::string request) {
  while (!request.empty() && (request.back() == '\n' || request.back() == '\r')) request.pop_back();
  const char* argument = std::strchr(request.c_str(), ' ');
  std::string verb = argument ? request.substr(0, argument - request.c_str()) : request;
  if (verb == "list") {
    for (HWND window : program_windows()) describe(window);
  } else if (verb == "activate" && argument) {
    HWND window = handle_in(argument + 1);
    std::puts(IsWindow(window) && SetForegroundWindow(window) ? "ok" : "failed: no such window");
  } else if (verb == "press" && argument) {
    HWND box = handle_in(argument + 1);
    const char* label = std::strchr(argument + 1, ' ');
    if (!IsWindow(box) || !label) {
      std::puts("failed: no such window");
    } else {
      std::puts(press(box, label + 1) ? "ok" : "failed: no such button");
    }
  } else {
    std::printf("failed: unknown request %s\n", flat(request).c_str());
  }
  std::puts("end");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: vitrum-windows.exe EXE (requests on stdin: list, activate HWND, press HWND TEXT)\n", stderr);
    return 2;
  }
  wanted_exe = argv[1];
  // Lines end in \n alone, as the shell that reads them expects.
  _setmode(_fileno(stdout), _O_BINARY);
  char line[2048];
  while (std::fgets(line, sizeof line, stdin)) answer(line);
  return 0;
}
