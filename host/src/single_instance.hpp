// One running program per profile folder. Two processes with web views on
// the same profile each open its IndexedDB files and fail each other's
// writes (key numbers refused, a save's delete refused), so a second start
// brings the window already open to the front instead of opening another.
#pragma once

#include <string>
#include <string_view>

namespace varnello {

// The name, in Linux's abstract socket namespace, at which the program that
// uses `profile_folder` listens for later starts. The same folder always
// gives the same name; it is short enough for any folder.
std::string instance_socket_name(std::string_view profile_folder);

// What a later start sends, and what the running program answers once its
// window is in front.
inline constexpr std::string_view present_request = "present\n";
inline constexpr std::string_view presented_answer = "presented\n";

}  // namespace varnello
