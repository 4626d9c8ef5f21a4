// Connecting a GObject signal to a C++ callable that the connection owns:
// GLib frees the callable when the handler is disconnected or the object
// goes (g_signal_connect_data with a destroy notifier). connect() hands
// back a Connection that disconnects the handler when it goes first, for a
// handler that must not outlive its owner; connect_for_life() leaves the
// handler to the object, for one that uses nothing the object may outlive.
// The callable takes the signal's parameters without the trailing user
// data: (instance, arguments...).
#pragma once

#include <glib-object.h>

#include <memory>
#include <type_traits>
#include <utility>

namespace varnello {

namespace signal_detail {

template <typename Method>
struct Call;

template <typename Class, typename Result, typename... Args>
struct Call<Result (Class::*)(Args...) const> {
  template <typename Callable>
  static Result invoke(Args... args, gpointer data) {
    return (*static_cast<Callable*>(data))(args...);
  }
};

template <typename Class, typename Result, typename... Args>
struct Call<Result (Class::*)(Args...)> : Call<Result (Class::*)(Args...) const> {};

template <typename Callable>
gulong connect_owned(gpointer instance, const char* signal, Callable&& callable) {
  using Kept = std::decay_t<Callable>;
  auto* kept = new Kept(std::forward<Callable>(callable));
  // GCallback is GLib's untyped function pointer; GLib calls it with the
  // signal's own parameters, which `invoke` takes.
  auto* invoke = &Call<decltype(&Kept::operator())>::template invoke<Kept>;
  return g_signal_connect_data(
      instance, signal, reinterpret_cast<GCallback>(invoke), kept,
      [](gpointer data, GClosure*) { delete static_cast<Kept*>(data); }, GConnectFlags{});
}

struct Link {
  GWeakRef instance;
  gulong id;
};

struct Disconnect {
  void operator()(Link* link) const {
    if (auto* instance = static_cast<GObject*>(g_weak_ref_get(&link->instance))) {
      if (g_signal_handler_is_connected(instance, link->id))
        g_signal_handler_disconnect(instance, link->id);
      g_object_unref(instance);
    }
    g_weak_ref_clear(&link->instance);
    delete link;
  }
};

}  // namespace signal_detail

// A handler connected by connect(): disconnected when this goes, unless its
// object went first.
using Connection = std::unique_ptr<signal_detail::Link, signal_detail::Disconnect>;

template <typename Callable>
[[nodiscard]] Connection connect(gpointer instance, const char* signal, Callable&& callable) {
  const auto id = signal_detail::connect_owned(instance, signal, std::forward<Callable>(callable));
  auto* link = new signal_detail::Link{{}, id};
  g_weak_ref_init(&link->instance, instance);
  return Connection(link);
}

template <typename Callable>
void connect_for_life(gpointer instance, const char* signal, Callable&& callable) {
  signal_detail::connect_owned(instance, signal, std::forward<Callable>(callable));
}

}  // namespace varnello
