#include "gtk/profile_lock.hpp"

#include <gio/gunixsocketaddress.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

#include "gtk/signals.hpp"
#include "single_instance.hpp"

namespace varnello {

namespace {

// Where the run that uses the profile folder `profile_folder_name` listens.
Owned<GSocketAddress> instance_address(std::string_view profile_folder_name) {
  const auto folder = joined_path(g_get_user_data_dir(), std::string(profile_folder_name));
  const auto name = instance_socket_name(folder);
  return Owned<GSocketAddress>(g_unix_socket_address_new_with_type(
      name.data(), static_cast<gint>(name.size()), G_UNIX_SOCKET_ADDRESS_ABSTRACT));
}

// Asks the run listening at `address` to bring its window to the front;
// whether it answered that it did. That run may still be starting, so a
// refused connection is tried again for a few seconds.
bool ask_to_present(GSocketAddress* address) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    const Owned<GSocketClient> client(g_socket_client_new());
    g_socket_client_set_timeout(client.get(), 5);
    GError* error = nullptr;
    const Owned<GSocketConnection> connection(
        g_socket_client_connect(client.get(), G_SOCKET_CONNECTABLE(address), nullptr, &error));
    const OwnedError owned(error);
    if (!connection) {
      g_usleep(100 * G_TIME_SPAN_MILLISECOND);
      continue;
    }
    auto* stream = G_IO_STREAM(connection.get());
    char answer[32] = {};
    gsize got = 0;
    return g_output_stream_write_all(g_io_stream_get_output_stream(stream), present_request.data(),
                                     present_request.size(), nullptr, nullptr, nullptr) &&
           g_input_stream_read_all(g_io_stream_get_input_stream(stream), answer,
                                   presented_answer.size(), &got, nullptr, nullptr) &&
           std::string_view(answer, got) == presented_answer;
  }
  return false;
}

// Tells the user, before any window of this run exists, and waits for OK.
void tell_before_window(const std::string& text) {
  GtkWidget* box = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING,
                                          GTK_BUTTONS_OK, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(box), g_get_application_name());
  gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
}

}  // namespace

// Binding the socket succeeds for one run only, and the kernel lets go of it
// when that run ends, however it ends.
ProfileClaim ProfileLock::claim(std::string_view profile_folder_name,
                                std::function<void()> present) {
  present_ = std::move(present);
  const auto address = instance_address(profile_folder_name);
  GError* error = nullptr;
  const Owned<GSocket> socket(
      g_socket_new(G_SOCKET_FAMILY_UNIX, G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_DEFAULT, &error));
  if (socket && g_socket_bind(socket.get(), address.get(), FALSE, &error) &&
      g_socket_listen(socket.get(), &error)) {
    later_starts_.reset(g_socket_service_new());
    if (g_socket_listener_add_socket(G_SOCKET_LISTENER(later_starts_.get()), socket.get(), nullptr,
                                     &error)) {
      // The service is the lock's own: the handler goes with it.
      connect_for_life(
          later_starts_.get(), "incoming",
          [this](GSocketService*, GSocketConnection* connection, GObject*) -> gboolean {
            answer_later_start(connection);
            return TRUE;
          });
      g_socket_service_start(later_starts_.get());
      return ProfileClaim::claimed;
    }
  }
  const OwnedError owned(error);
  if (!error || !g_error_matches(error, G_IO_ERROR, G_IO_ERROR_ADDRESS_IN_USE)) {
    // Nothing else uses the profile as far as can be told; run unguarded.
    std::fprintf(stderr, "varnello: a second start will not find this window (%s)\n",
                 error ? error->message : "no socket");
    return ProfileClaim::claimed;
  }
  if (ask_to_present(address.get())) return ProfileClaim::shown_elsewhere;
  tell_before_window(
      "varnello is already running, but its window does not answer. Close it, or end it, "
      "then start varnello again. A second window is not opened: two windows writing the same "
      "accounts at once would refuse each other's writes.");
  return ProfileClaim::busy_elsewhere;
}

// A later start of the program, as the same user: brings the window to the
// front and says so. Anyone else's connection is closed unanswered.
void ProfileLock::answer_later_start(GSocketConnection* connection) {
  GError* error = nullptr;
  const Owned<GCredentials> peer(
      g_socket_get_credentials(g_socket_connection_get_socket(connection), &error));
  const OwnedError owned(error);
  if (!peer || g_credentials_get_unix_user(peer.get(), nullptr) != getuid()) return;
  // The request is a few bytes, sent at once; a connection that sends
  // something else, or nothing for a second, is closed unanswered.
  g_socket_set_timeout(g_socket_connection_get_socket(connection), 1);
  char request[16] = {};
  gsize got = 0;
  if (!g_input_stream_read_all(g_io_stream_get_input_stream(G_IO_STREAM(connection)), request,
                               present_request.size(), &got, nullptr, nullptr) ||
      std::string_view(request, got) != present_request)
    return;
  if (present_) present_();
  g_output_stream_write_all(g_io_stream_get_output_stream(G_IO_STREAM(connection)),
                            presented_answer.data(), presented_answer.size(), nullptr, nullptr,
                            nullptr);
}

}  // namespace varnello
