# The libraries of the Windows build, cross-compiled with MinGW-w64: zlib from
# Debian's libz-mingw-w64-dev (found by FindZLIB in the MinGW tree),
# nlohmann/json (header-only) and GoogleTest built from the sources Debian's
# googletest package ships, and the WebView2 SDK restored from NuGet.
set(VARNELLO_NLOHMANN_INCLUDE "/usr/include/nlohmann" CACHE PATH
    "The folder of nlohmann/json's headers (json.hpp)")
set(VARNELLO_GOOGLETEST_SOURCE "/usr/src/googletest" CACHE PATH
    "GoogleTest's sources (Debian's googletest package)")
# The SDK's version is pinned once, in the project file that restores it.
file(READ "${CMAKE_CURRENT_LIST_DIR}/webview2-sdk.csproj" sdk_project)
string(REGEX MATCH "<WebView2Version>([^<]+)</WebView2Version>" _ "${sdk_project}")
set(VARNELLO_WEBVIEW2_VERSION "${CMAKE_MATCH_1}")
set(VARNELLO_NUGET_PACKAGES "${PROJECT_SOURCE_DIR}/build-windows/nuget" CACHE PATH
    "Where host/windows/webview2-sdk.csproj was restored to")
set(VARNELLO_WEBVIEW2_SDK
    "${VARNELLO_NUGET_PACKAGES}/microsoft.web.webview2/${VARNELLO_WEBVIEW2_VERSION}" CACHE PATH
    "The restored NuGet package Microsoft.Web.WebView2 (the folder holding build/native)")
set(VARNELLO_EMBED_PAGE "${PROJECT_SOURCE_DIR}/build/host/embed_page" CACHE FILEPATH
    "embed_page built for this machine (the release build's), run to embed the page")

if(NOT EXISTS "${VARNELLO_NLOHMANN_INCLUDE}/json.hpp")
  message(FATAL_ERROR "nlohmann/json is missing: ${VARNELLO_NLOHMANN_INCLUDE}/json.hpp does not "
                      "exist. Install Debian's nlohmann-json3-dev.")
endif()
# Only nlohmann's own folder: the rest of /usr/include is Linux's, and must
# never stand before MinGW's headers.
set(nlohmann_include "${CMAKE_BINARY_DIR}/nlohmann-include")
file(MAKE_DIRECTORY "${nlohmann_include}")
file(CREATE_LINK "${VARNELLO_NLOHMANN_INCLUDE}" "${nlohmann_include}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${nlohmann_include}")

if(NOT VARNELLO_EMBED_PAGE OR NOT EXISTS "${VARNELLO_EMBED_PAGE}")
  message(FATAL_ERROR "The Windows build embeds the page with embed_page built for this machine, "
                      "and VARNELLO_EMBED_PAGE (\"${VARNELLO_EMBED_PAGE}\") names none: build it "
                      "first ('cmake --preset release && cmake --build --preset release "
                      "--target embed_page'), or 'make windows' does both.")
endif()
