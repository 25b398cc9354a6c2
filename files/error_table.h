#pragma once

#include "values/text_value.h"

namespace tkrx {

// The message of an error code: empty for 0, the table's text for 1 to 67 and
// "UNKNOWN ERROR" above that.
TextValue errorText(int code);

}  // namespace tkrx
