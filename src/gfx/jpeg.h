// libjpeg's fatal errors turned into a return to the caller, for the clip decoder and the clip writer.
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

// libjpeg reports a fatal error by calling error_exit, which must not return. This one prints the message and
// jumps back to the setjmp(jump) of the function that owns the compress or decompress object; that function
// then destroys the object and fails.
struct JpegError {
  jpeg_error_mgr manager;
  jmp_buf jump;
};

// Fills in the standard error manager with the jump back; the result goes into the object's err field.
jpeg_error_mgr* ReturningJpegErrors(JpegError& error);
