#include "win/known_folders.hpp"

// knownfolders.h needs <windows.h> before it.
// clang-format off
#include "win/windows.hpp"
#include <knownfolders.h>
#include <shlobj.h>
// clang-format on

#include <memory>

#include "win/text.hpp"

namespace varnello::win {

namespace {

const KNOWNFOLDERID& id_of(KnownFolder which) {
  switch (which) {
    case KnownFolder::documents: return FOLDERID_Documents;
    case KnownFolder::downloads: return FOLDERID_Downloads;
    case KnownFolder::local_app_data: return FOLDERID_LocalAppData;
    case KnownFolder::profile: return FOLDERID_Profile;
  }
  return FOLDERID_Profile;
}

struct CoTaskMemFree_ {
  void operator()(wchar_t* text) const { CoTaskMemFree(text); }
};

}  // namespace

std::optional<std::string> known_folder(KnownFolder which) {
  wchar_t* path = nullptr;
  // Created when missing, as Documents or Downloads may be on a new profile.
  const HRESULT result = SHGetKnownFolderPath(id_of(which), KF_FLAG_CREATE, nullptr, &path);
  const std::unique_ptr<wchar_t, CoTaskMemFree_> owned(path);  // freed even on failure
  if (FAILED(result) || !path || !*path) return std::nullopt;
  return narrow(path);
}

UserFolders user_folders() {
  const auto local = known_folder(KnownFolder::local_app_data);
  return {known_folder(KnownFolder::documents), known_folder(KnownFolder::profile).value_or(""),
          local.value_or(""), local ? *local + "\\varnello" : ""};
}

}  // namespace varnello::win
