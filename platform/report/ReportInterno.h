#pragma once

// Helpers shared by the files of this folder.

namespace ortaga::report {

inline constexpr double kTextPadding = 0.5; // mm, as measured by the layout

} // namespace ortaga::report
