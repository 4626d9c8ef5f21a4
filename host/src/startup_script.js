// The host's start-up script. The host adds it to the main frame of every
// page, where it runs before the page's own script. It is a function
// expression: the host calls it with this run's token, which every message to
// the host carries and which page script never sees. The build drops the
// semicolon a formatter puts after it, so that the host can append the call.
//
// It gives the page three ways to the host:
//   window.__varnello.invoke(command, args)  a command call; a Promise of the
//                                            answer, rejected with the refusal
//                                            (a text)
//   window.__varnello.about()                a Promise of the program's name
//                                            and version
//   window.alert(message)                    a native message box; returns at
//                                            once, without waiting for the box
//   a click on an http, https, mailto or     opened by the system's handler,
//   tel link with target "_blank"            if the host allows the address
(function (token) {
  "use strict";
  // WebKitGTK answers a message itself; WebView2 answers with a message of
  // its own, matched to the question by number.
  function answeredByNumber(webview) {
    const postMessage = webview.postMessage.bind(webview);
    const waiting = new Map();
    let last = 0;
    webview.addEventListener("message", (event) => {
      const answer = event.data;
      const settle = answer && waiting.get(answer.reply);
      if (!settle) return;
      waiting.delete(answer.reply);
      settle(answer);
    });
    return (message) =>
      new Promise((resolve) => {
        last += 1;
        waiting.set(last, resolve);
        postMessage({ reply: last, body: message });
      });
  }

  const handlers = window.webkit && window.webkit.messageHandlers;
  const channel = handlers && handlers.varnello;
  const webview = window.chrome && window.chrome.webview;
  if ((!channel && !webview) || window.__varnello || window !== window.top) return;
  const post = channel ? channel.postMessage.bind(channel) : answeredByNumber(webview);

  async function send(message) {
    const reply = await post(Object.assign({}, message, { token }));
    if (reply && reply.ok === true) return reply.value;
    throw reply && typeof reply.value === "string" ? reply.value : "the host gave no answer";
  }

  async function invoke(command, args) {
    return send({ kind: "invoke", command: String(command), args: args === undefined ? {} : args });
  }

  Object.defineProperty(window, "__varnello", {
    value: Object.freeze({ invoke, about: () => send({ kind: "about" }) }),
    enumerable: false,
  });

  window.alert = function alert(message) {
    const text = arguments.length === 0 ? "" : String(message);
    send({ kind: "alert", text }).catch(() => {});
  };

  const outsideSchemes = ["http://", "https://", "mailto:", "tel:"];

  function onClick(event) {
    const link = event.target instanceof Element ? event.target.closest("a") : null;
    if (!link) return;
    const address = link.href;
    if (
      typeof address === "string" &&
      link.target === "_blank" &&
      outsideSchemes.some((scheme) => address.startsWith(scheme))
    ) {
      event.preventDefault();
      send({ kind: "open", address }).catch(() => {});
    }
  }

  function watchLinks() {
    document.body.addEventListener("click", onClick);
  }

  if (document.body) watchLinks();
  else document.addEventListener("DOMContentLoaded", watchLinks, { once: true });
});
