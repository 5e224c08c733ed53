// The model's fault reports and their handler.
#include "model/report.h"

#include <cstdio>

namespace {

void writeToStandardError(const char* message) { std::fprintf(stderr, "%s\n", message); }

ModelErrorHandler currentHandler = writeToStandardError;

}  // namespace

ModelErrorHandler setModelErrorHandler(ModelErrorHandler handler) {
  const ModelErrorHandler previous = currentHandler;
  // Falling back to writeToStandardError here keeps currentHandler non-null at all times, which is
  // why reportModelError calls through it without a test of its own.
  currentHandler = handler != nullptr ? handler : writeToStandardError;
  return previous;
}

void reportModelError(const char* message) { currentHandler(message); }
