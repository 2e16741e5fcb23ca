// Owners for the Win32 handles the backend holds, so that every one of them is
// released exactly once, whatever path leaves its scope.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace win32 {

template <class H, auto Release>
struct HandleDeleter {
  void operator()(H handle) const noexcept {
    if (handle != nullptr) Release(handle);
  }
};

template <class H, auto Release>
using Unique = std::unique_ptr<std::remove_pointer_t<H>, HandleDeleter<H, Release>>;

inline void delete_gdi_object(HGDIOBJ object) noexcept { DeleteObject(object); }
inline void close_handle(HANDLE handle) noexcept { CloseHandle(handle); }

using UniqueBitmap = Unique<HBITMAP, delete_gdi_object>;
using UniqueFont = Unique<HFONT, delete_gdi_object>;
using UniqueBrush = Unique<HBRUSH, delete_gdi_object>;
using UniqueHandle = Unique<HANDLE, close_handle>;

}  // namespace win32
