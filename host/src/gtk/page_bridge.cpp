/*
 * Connects WebKit's C callbacks to the host's C++ handlers in two ways. A scheme request is
 * answered within its callback, from the bytes the handler returns or with a not-found error. A
 * script message is turned into JSON and handed on with a Responder, which may answer long after
 * the callback has returned. Objects that WebKit goes on using after a call are therefore kept by
 * reference counts or destroy notifiers, not by the stack.
 */
#include "gtk/page_bridge.hpp"

#include <memory>
#include <vector>

#include "gtk/owned.hpp"

namespace varnello {

namespace {

void answer_request(WebKitURISchemeRequest* request, const Shell::SchemeHandler& serve) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  auto response = serve(uri ? uri : "");
  if (!response) {
    const OwnedError error(
        g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "%s was not found", uri ? uri : ""));
    webkit_uri_scheme_request_finish_error(request, error.get());
    return;
  }
  // The body moves to the heap because WebKit may read the stream after this function returns. The
  // GBytes points into the vector without copying it, and deletes it when the last reference goes.
  auto* body = new std::vector<std::uint8_t>(std::move(response->body));
  const OwnedBytes bytes(g_bytes_new_with_free_func(
      body->data(), body->size(),
      [](gpointer owner) { delete static_cast<std::vector<std::uint8_t>*>(owner); }, body));
  const auto length = static_cast<gint64>(g_bytes_get_size(bytes.get()));
  const Owned<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes.get()));
  const Owned<WebKitURISchemeResponse> reply(webkit_uri_scheme_response_new(stream.get(), length));
  webkit_uri_scheme_response_set_status(reply.get(), 200, nullptr);
  webkit_uri_scheme_response_set_content_type(reply.get(),
                                              std::string(response->content_type).c_str());
  // The type goes into the headers as well, so page script sees it too.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", std::string(response->content_type).c_str());
  for (const auto& [name, value] : response->headers)
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  webkit_uri_scheme_response_set_http_headers(reply.get(), headers);  // takes them
  webkit_uri_scheme_request_finish_with_response(request, reply.get());
}

PageMessage read_message(JSCValue* value, std::string sender_address) {
  PageMessage message{std::move(sender_address), nullptr};
  const OwnedText json(jsc_value_to_json(value, 0));
  // Parsing with exceptions off yields a discarded value for bad text, which the next line turns
  // into null. A value with no JSON form, such as undefined, gives no text at all and leaves the
  // body null from the start.
  if (json) message.body = nlohmann::json::parse(json.get(), nullptr, false);
  if (message.body.is_discarded()) message.body = nullptr;
  return message;
}

// The way back to the page for one message. The reply and the page's
// script context are kept until the handler answers, which may be after a
// folder chooser or file work. (Shared, not unique: a Responder's sender
// is copyable.)
Responder responder_for(JSCValue* value, WebKitScriptMessageReply* reply) {
  const std::shared_ptr<WebKitScriptMessageReply> kept(webkit_script_message_reply_ref(reply),
                                                       webkit_script_message_reply_unref);
  // The value only lends its context, so a reference is taken here; GObjectUnref gives it back
  // when the last copy of the sender goes.
  const std::shared_ptr<JSCContext> context(JSC_CONTEXT(g_object_ref(jsc_value_get_context(value))),
                                            GObjectUnref());
  return Responder([reply = kept, context](const Reply& answer) {
    // Invalid UTF-8 in an answer is replaced, since dump would otherwise throw. An ok of true with
    // the value 3 becomes {"ok":true,"value":3}.
    const auto text = nlohmann::json{{"ok", answer.ok}, {"value", answer.value}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    const Owned<JSCValue> result(jsc_value_new_from_json(context.get(), text.c_str()));
    // This resolves the page's promise even when ok is false, so page script must look at ok to
    // notice a failure.
    webkit_script_message_reply_return_value(reply.get(), result.get());
  });
}

}  // namespace

void serve_scheme_in(WebKitWebContext* context, const std::string& scheme,
                     Shell::SchemeHandler serve) {
  // The lambdas capture nothing, so they can serve as C function pointers; the handler travels as
  // their data, in a heap copy that the destroy notifier deletes.
  webkit_web_context_register_uri_scheme(
      context, scheme.c_str(),
      [](WebKitURISchemeRequest* request, gpointer data) {
        answer_request(request, *static_cast<Shell::SchemeHandler*>(data));
      },
      new Shell::SchemeHandler(std::move(serve)),
      [](gpointer data) { delete static_cast<Shell::SchemeHandler*>(data); });
  // Secure, so the page is a secure context; CORS-enabled, so its module
  // script (crossorigin) loads. Not local: that would break module scripts
  // and history navigation.
  auto* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

std::optional<Connection> carry_messages(WebKitUserContentManager* content, const char* channel,
                                         std::function<std::string()> sender_address,
                                         Shell::MessageHandler handle) {
  if (!webkit_user_content_manager_register_script_message_handler_with_reply(content, channel,
                                                                              nullptr))
    return std::nullopt;
  // The channel is the signal's detail, so messages posted to other channels do not reach this
  // handler.
  const auto signal = std::string("script-message-with-reply-received::") + channel;
  return connect(
      content, signal.c_str(),
      [sender_address = std::move(sender_address), handle = std::move(handle)](
          WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply) -> gboolean {
        // The address is asked for anew with each message, as the page may have changed since the
        // handler was connected. Returning TRUE marks the message as handled, also when the reply
        // is still to come.
        handle(read_message(value, sender_address()), responder_for(value, reply));
        return TRUE;
      });
}

}  // namespace varnello
