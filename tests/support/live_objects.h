// Test support: what this process holds alive, counted the same way under Wine
// and on Windows (GetGuiResources is a stub under Wine).
//  - GDI objects: GetGuiResources on Windows; under Wine, every index of the GDI
//    handle table probed with GetObjectType (Wine accepts a handle's low word);
//  - USER objects: the windows of this process, top-level and child, counted
//    with EnumWindows and EnumChildWindows;
//  - memory: K32GetProcessMemoryInfo's committed private bytes (PagefileUsage)
//    and working set.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace vitrum_test {

struct LiveObjects {
  long gdiObjects = 0;
  long windows = 0;
  std::size_t privateBytes = 0;  // PagefileUsage
  std::size_t workingSet = 0;
};

LiveObjects liveObjects();
std::string describe(const LiveObjects& live);

// Makes what the system makes once per process and then keeps for the process's
// life: three DCs and a region for its first child window (Wine 8 and 10), four
// objects more for the first painting of a window with its children (Wine 10).
// A throwaway child of PARENT is made and destroyed, and PARENT is painted with
// its children, so that counts taken afterwards see only what a test makes.
void settleOnceObjects(HWND parent);

}  // namespace vitrum_test
