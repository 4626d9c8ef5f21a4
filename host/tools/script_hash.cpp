/*
 * Runs the bytes through a GLib checksum and Base64, with unique_ptr freeing what GLib allocates.
 */
#include "script_hash.hpp"

#include <glib.h>

#include <memory>

namespace varnello {

std::string script_hash(std::span<const std::uint8_t> bytes) {
  const std::unique_ptr<GChecksum, decltype(&g_checksum_free)> checksum(
      g_checksum_new(G_CHECKSUM_SHA256), g_checksum_free);
  g_checksum_update(checksum.get(), bytes.data(), static_cast<gssize>(bytes.size()));
  std::uint8_t digest[32];
  gsize length = sizeof digest;
  // length goes in as the buffer's capacity and comes back as the bytes written.
  g_checksum_get_digest(checksum.get(), digest, &length);
  const std::unique_ptr<gchar, decltype(&g_free)> base64(g_base64_encode(digest, length), g_free);
  // 32 bytes make 44 Base64 characters: 8 + 44 + 1 = 53.
  return "'sha256-" + std::string(base64.get()) + "'";
}

}  // namespace varnello
