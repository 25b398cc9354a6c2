#pragma once

#include "platform/dos/file_services_test_support.h"

namespace tkrx {

// The fuzz targets' files live in one temporary directory, the current one for the whole run.
inline const TestDirectory& scratchDirectory() {
  static const TestDirectory directory;
  return directory;
}

}  // namespace tkrx
