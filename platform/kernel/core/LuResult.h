#pragma once

/// The result codes of requests, commands and parsers. They travel as plain integers.
namespace LuResult {

constexpr int kNormal = 5100;
constexpr int kNone = 5000; ///< Nothing was entered or selected.
constexpr int kError = -5001;
constexpr int kCancel = -5002;
constexpr int kKeyword = -5005;

} // namespace LuResult
