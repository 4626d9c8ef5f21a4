/*
 * Takes the page's backup commands, checks their arguments on the UI loop and passes the file work
 * to the desk on the worker. Most commands go through `run`, which answers with the desk's outcome
 * as it is. `begin` and `append` need a callback on the UI loop instead, because they keep the
 * state there: which sessions are being written, how much text is queued and which replies are
 * held back. A failed piece may already have been answered, so its reason is stored with the
 * session for the next append.
 */
#include "backup/backup_service.hpp"

#include <array>
#include <variant>

#include "file_system.hpp"

namespace varnello {

namespace {

using nlohmann::json;
using Handle = BackupDesk::Handle;

// The refusal text in `begin` spells these words out again, so the two must change together.
constexpr std::array<std::string_view, 4> begin_reasons{"automatic", "manual", "before-restore",
                                                        "before-import"};

Reply refuse(std::string text) { return {false, std::move(text)}; }

std::variant<Handle, Refusal> handle_argument(std::string_view command, const json& args) {
  // The tests run from left to right, so no number is read from a missing or non-integer member. A
  // signed value has its sign tested before it is read as a Handle, which refuses -3; the last
  // test refuses 0.
  const auto found = args.find("handle");
  // JSON text gives whole numbers unsigned; a value made in C++ may be signed
  if (found != args.end() && found->is_number_integer() &&
      (found->is_number_unsigned() || found->get<std::int64_t>() > 0) && found->get<Handle>() > 0)
    return found->get<Handle>();
  return wrong_argument(command, "handle", "a whole number above 0", args);
}

std::variant<std::string, Refusal> text_argument(std::string_view command, std::string_view key,
                                                 json& args) {
  const auto found = args.find(std::string(key));
  // The text is moved out of `args`, which spares copying a piece of several megabytes. The member
  // must not be read again afterwards.
  if (found != args.end() && found->is_string()) return std::move(found->get_ref<std::string&>());
  return wrong_argument(command, key, "a text", args);
}

bool is_begin_reason(const json& args) {
  const auto reason = args.find("reason");
  if (reason == args.end() || !reason->is_string()) return false;
  for (const auto name : begin_reasons)
    if (reason->get_ref<const std::string&>() == name) return true;
  return false;
}

}  // namespace

BackupService::BackupService(Shell& shell, SettingsKeeper& settings, BackupDesk::Clock clock,
                             WriteCall write)
    : shell_(shell), work_(shell) {
  // The desk is made by the first job posted, so every later job finds desk_ filled. The user's
  // folders are asked for here, on the calling thread, and only the result travels to the worker.
  work_.post([this, folders = shell.user_folders(), &settings, clock = std::move(clock),
              write = std::move(write)]() mutable {
    desk_.emplace(folders, settings, std::move(clock), std::move(write));
  });
}

void BackupService::run(std::function<CommandOutcome(BackupDesk&)> work, Responder respond) {
  work_.answer([this, work = std::move(work)] { return work(*desk_); }, std::move(respond));
}

// The handlers left in the table capture `this`, so none may be called once the service is gone.
// The helpers `add` and `add_session` are used only while registering, which is why they may
// capture local names by reference.
void BackupService::add_commands(CommandTable& table) {
  using Handler = std::function<void(json & args, Responder respond)>;
  // Every command refuses arguments that are no object, before anything else,
  const auto add = [&table](const std::string& name, Handler handler) {
    table.add(name, CommandTable::Later(
                        [name, handler = std::move(handler)](json args, Responder respond) {
                          if (const auto refusal = not_an_object(name, args))
                            return respond(reply_of(*refusal));
                          handler(args, std::move(respond));
                        }));
  };
  // and those about a session then read its number.
  using SessionHandler = std::function<void(Handle handle, json & args, Responder respond)>;
  // The handle is checked after the object test that `add` makes, so handle_argument can rely on
  // `args` being an object.
  const auto add_session = [&add](const std::string& name, SessionHandler handler) {
    add(name, [name, handler = std::move(handler)](json& args, Responder respond) {
      const auto handle = handle_argument(name, args);
      if (const auto* refusal = std::get_if<Refusal>(&handle)) return respond(reply_of(*refusal));
      handler(std::get<Handle>(handle), args, std::move(respond));
    });
  };

  add("backup.state", [this](json&, Responder respond) {
    run([](BackupDesk& desk) { return Answer{desk.state()}; }, std::move(respond));
  });
  add("backup.begin", [this](json& args, Responder respond) { begin(args, std::move(respond)); });
  add("backup.open", [this](json& args, Responder respond) {
    auto name = text_argument("backup.open", "name", args);
    if (auto* refusal = std::get_if<Refusal>(&name)) return respond(reply_of(*refusal));
    run([name =
             std::get<std::string>(std::move(name))](BackupDesk& desk) { return desk.open(name); },
        std::move(respond));
  });
  add("backup.chooseFolder",
      [this](json&, Responder respond) { choose_folder(std::move(respond)); });
  add("backup.useDefaultFolder", [this](json&, Responder respond) {
    run([](BackupDesk& desk) { return desk.use_folder(std::nullopt); }, std::move(respond));
  });
  add_session("backup.append", [this](Handle handle, json& args, Responder respond) {
    auto text = text_argument("backup.append", "text", args);
    if (auto* refusal = std::get_if<Refusal>(&text)) return respond(reply_of(*refusal));
    append(handle, std::get<std::string>(std::move(text)), std::move(respond));
  });
  // No append is taken after these; those queued are written first.
  add_session("backup.finish", [this](Handle handle, json&, Responder respond) {
    // Erased at once on the UI loop, not when the worker gets to the job, so an append called
    // right after this one is already refused.
    writing_.erase(handle);
    run([handle](BackupDesk& desk) { return desk.finish(handle); }, std::move(respond));
  });
  add_session("backup.abort", [this](Handle handle, json&, Responder respond) {
    writing_.erase(handle);
    run([handle](BackupDesk& desk) { return desk.abort(handle); }, std::move(respond));
  });
  add_session("backup.read", [this](Handle handle, json&, Responder respond) {
    run([handle](BackupDesk& desk) { return desk.read(handle); }, std::move(respond));
  });
  add_session("backup.close", [this](Handle handle, json&, Responder respond) {
    run([handle](BackupDesk& desk) { return desk.close(handle); }, std::move(respond));
  });
}

void BackupService::begin(const json& args, Responder respond) {
  if (!is_begin_reason(args))
    return respond(reply_of(
        wrong_argument("backup.begin", "reason",
                       R"("automatic", "manual", "before-restore" or "before-import")", args)));
  // Not sent through `run`, since writing_ belongs to the UI loop and has to be filled there,
  // between the desk's outcome and the reply. A refused begin adds no session.
  work_.run<CommandOutcome>([this] { return desk_->begin(); },
                            [this, respond = std::move(respond)](const CommandOutcome& outcome) {
                              // Known before the page learns the number.
                              if (const auto* answer = std::get_if<Answer>(&outcome))
                                writing_.emplace(answer->value.at("handle").get<Handle>(),
                                                 Writing{});
                              respond(reply_of(outcome));
                            });
}

void BackupService::append(Handle handle, std::string text, Responder respond) {
  // All the refusals come before anything is counted or queued, so a refused piece leaves
  // uncompressed_ as it was.
  if (text.size() > largest_backup_piece)
    return respond(refuse("A piece of a backup may hold at most 4 MiB of text; this one holds " +
                          std::to_string(text.size()) + " bytes."));
  const auto writing = writing_.find(handle);
  if (writing == writing_.end()) return respond(reply_of(no_backup_session("written", handle)));
  // The stored failure is not cleared, so each further append to this session gets the same
  // reason.
  if (writing->second.failure) return respond(refuse(*writing->second.failure));

  // Taken before the text is moved into the job. The same number goes to `appended`, so what was
  // added here is exactly what is subtracted there.
  const auto size = text.size();
  uncompressed_ += size;
  work_.run<std::optional<std::string>>(
      [this, handle, text = std::move(text)] { return desk_->append(handle, text); },
      [this, handle, size](std::optional<std::string> failure) {
        appended(handle, size, std::move(failure));
      });
  // The piece is queued either way; only the reply waits. With pieces of 4 MiB and an idle start,
  // the first two bring the total to 4 and 8 MiB and are answered at once. If none is compressed
  // yet, the third makes 12 MiB and is held until one is done and the total is back at 8.
  if (uncompressed_ <= most_uncompressed_text)
    respond({true, nullptr});
  else
    held_.push_back({handle, std::move(respond)});
}

void BackupService::appended(Handle handle, std::size_t size, std::optional<std::string> failure) {
  // Subtracted even if the piece failed or its session has ended; otherwise the total would never
  // come down again and later appends would be held for good.
  uncompressed_ -= size;
  const auto writing = writing_.find(handle);
  // The first failure is kept, since later ones may only follow from it.
  if (failure && writing != writing_.end() && !writing->second.failure)
    writing->second.failure = std::move(failure);
  // Oldest first. The total covers all sessions, so a piece finished for one may release the reply
  // of another.
  while (!held_.empty() && uncompressed_ <= most_uncompressed_text) {
    // The entry leaves the queue before it is answered, so held_ is in order should the reply lead
    // straight to another append.
    const auto held = std::move(held_.front());
    held_.pop_front();
    // The session may have been finished or aborted while the reply was held. It is then no longer
    // found and the append is answered as taken, its text having been queued earlier.
    const auto of = writing_.find(held.handle);
    if (of != writing_.end() && of->second.failure)
      held.respond(refuse(*of->second.failure));
    else
      held.respond({true, nullptr});
  }
}

void BackupService::choose_folder(Responder respond) {
  if (choosing_) return respond(refuse("The folder chooser is open already."));
  // Set before the worker is asked for the folder, so a second call is refused even while the
  // chooser is not yet on screen.
  choosing_ = true;
  // Two hops: the desk may be used only on the worker, so its folder is fetched there, and the
  // chooser is opened from the callback on the UI loop.
  work_.run<std::string>(
      [this] { return utf8_path(desk_->folder()); },
      [this, respond = std::move(respond)](const std::string& start) {
        shell_.choose_folder(
            "Choose the folder for backups", start,
            [this, respond, alive = work_.alive()](std::optional<std::string> chosen) {
              // The chooser can outlast the service. This test must come before any member is
              // touched, and on that path no answer is given.
              if (alive.expired()) return;
              choosing_ = false;
              // Closing the chooser without a choice is no error: the answer is a success with
              // null, and the folder is left as it is.
              if (!chosen) return respond({true, nullptr});
              run([folder = path_from_utf8(*chosen)](
                      BackupDesk& desk) { return desk.use_folder(folder); },
                  respond);
            });
      });
}

}  // namespace varnello
