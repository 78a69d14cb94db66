// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/core/ComponentType.h"

namespace hs {

/// Parses JSON text into the same tree as Json::parse, several times faster
/// (RapidJSON's reader builds it, with every number of the type Json::parse
/// gives it). Text that the fast reader does not take is handed to
/// Json::parse, so that a fault throws exactly the Json::parse_error, with
/// its byte and reason, that Json::parse would throw.
Json parseJsonText(const std::string& text);

}  // namespace hs
