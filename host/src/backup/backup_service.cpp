#include "backup/backup_service.hpp"

#include <array>
#include <variant>

#include "file_system.hpp"

namespace varnello {

namespace {

using nlohmann::json;
using Handle = BackupDesk::Handle;

constexpr std::array<std::string_view, 12> commands{
    "backup.state",        "backup.begin",
    "backup.append",       "backup.finish",
    "backup.abort",        "backup.open",
    "backup.read",         "backup.close",
    "backup.chooseFolder", "backup.useDefaultFolder",
    "settings.read",       "settings.write"};

constexpr std::array<std::string_view, 3> begin_reasons{"automatic", "manual", "before-restore"};

Reply reply_of(const CommandOutcome& outcome) {
  if (const auto* answer = std::get_if<Answer>(&outcome)) return {true, answer->value};
  return {false, std::get<Refusal>(outcome).text};
}

Reply refuse(std::string text) { return {false, std::move(text)}; }

// "backup.read needs handle: a whole number above 0, not a text."
Refusal wrong_argument(std::string_view command, std::string_view key, std::string_view wanted,
                       const json& args) {
  const auto found = args.find(std::string(key));
  return {std::string(command) + " needs " + std::string(key) + ": " + std::string(wanted) +
          ", not " + (found == args.end() ? std::string("nothing") : kind_of(*found)) + "."};
}

std::variant<Handle, Refusal> handle_argument(std::string_view command, const json& args) {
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
  if (found != args.end() && found->is_string()) return std::move(found->get_ref<std::string&>());
  return wrong_argument(command, key, "a text", args);
}

}  // namespace

BackupService::BackupService(Shell& shell, BackupDesk::Clock clock, WriteCall write)
    : shell_(shell) {
  worker_.post([this, folders = shell.user_folders(), clock = std::move(clock),
                write = std::move(write)]() mutable {
    desk_.emplace(folders, std::move(clock), std::move(write));
  });
}

BackupService::~BackupService() = default;

bool BackupService::takes(std::string_view command) {
  for (const auto known : commands)
    if (command == known) return true;
  return false;
}

template <typename Result>
void BackupService::on_worker(std::function<Result(BackupDesk&)> work,
                              std::function<void(Result)> then) {
  worker_.post([this, work = std::move(work), then = std::move(then),
                alive = std::weak_ptr<bool>(alive_)]() mutable {
    auto result = work(*desk_);
    // `then` moves on with the result, so nothing of it is dropped here,
    // off the UI loop.
    shell_.post_to_ui(
        [alive = std::move(alive), then = std::move(then), result = std::move(result)]() mutable {
          if (!alive.expired()) then(std::move(result));
        });
  });
}

void BackupService::run(Work work, Responder respond) {
  on_worker<CommandOutcome>(std::move(work),
                            [respond = std::move(respond)](const CommandOutcome& outcome) {
                              respond(reply_of(outcome));
                            });
}

void BackupService::dispatch(std::string_view command, json args, Responder respond) {
  if (!args.is_object())
    return respond(
        refuse(std::string(command) + " takes an object of arguments, not " + kind_of(args) + "."));

  if (command == "backup.state")
    return run([](BackupDesk& desk) { return Answer{desk.state()}; }, std::move(respond));
  if (command == "backup.begin") {
    const auto reason = args.find("reason");
    bool known = false;
    if (reason != args.end() && reason->is_string())
      for (const auto name : begin_reasons)
        known = known || reason->get_ref<const std::string&>() == name;
    if (!known)
      return respond(reply_of(
          wrong_argument(command, "reason", R"("automatic", "manual" or "before-restore")", args)));
    return begin(std::move(respond));
  }
  if (command == "backup.open") {
    auto name = text_argument(command, "name", args);
    if (auto* refusal = std::get_if<Refusal>(&name)) return respond(reply_of(*refusal));
    return run([name = std::get<std::string>(std::move(name))](
                   BackupDesk& desk) { return desk.open(name); },
               std::move(respond));
  }
  if (command == "backup.chooseFolder") return choose_folder(std::move(respond));
  if (command == "backup.useDefaultFolder")
    return run([](BackupDesk& desk) { return desk.use_folder(std::nullopt); }, std::move(respond));
  if (command == "settings.read")
    return run([](BackupDesk& desk) { return desk.read_settings(); }, std::move(respond));
  if (command == "settings.write") {
    const auto shop = args.find("shop");
    if (shop == args.end())
      return respond(reply_of(wrong_argument(command, "shop", "an object of texts", args)));
    return run([shop = std::move(*shop)](BackupDesk& desk) { return desk.write_settings(shop); },
               std::move(respond));
  }

  // The rest name a session.
  const auto handle_or = handle_argument(command, args);
  if (const auto* refusal = std::get_if<Refusal>(&handle_or)) return respond(reply_of(*refusal));
  const auto handle = std::get<Handle>(handle_or);
  if (command == "backup.append") {
    auto text = text_argument(command, "text", args);
    if (auto* refusal = std::get_if<Refusal>(&text)) return respond(reply_of(*refusal));
    return append(handle, std::get<std::string>(std::move(text)), std::move(respond));
  }
  if (command == "backup.finish" || command == "backup.abort")
    return end_writing(command, handle, std::move(respond));
  if (command == "backup.read")
    return run([handle](BackupDesk& desk) { return desk.read(handle); }, std::move(respond));
  if (command == "backup.close")
    return run([handle](BackupDesk& desk) { return desk.close(handle); }, std::move(respond));
  respond(refuse("command " + std::string(command) + " not found"));
}

void BackupService::begin(Responder respond) {
  on_worker<CommandOutcome>([](BackupDesk& desk) { return desk.begin(); },
                            [this, respond = std::move(respond)](const CommandOutcome& outcome) {
                              // Known before the page learns the number.
                              if (const auto* answer = std::get_if<Answer>(&outcome))
                                writing_.emplace(answer->value.at("handle").get<Handle>(),
                                                 Writing{});
                              respond(reply_of(outcome));
                            });
}

void BackupService::append(Handle handle, std::string text, Responder respond) {
  if (text.size() > largest_backup_piece)
    return respond(refuse("A piece of a backup may hold at most 4 MiB of text; this one holds " +
                          std::to_string(text.size()) + " bytes."));
  const auto writing = writing_.find(handle);
  if (writing == writing_.end()) return respond(reply_of(no_backup_session("written", handle)));
  if (writing->second.failure) return respond(refuse(*writing->second.failure));

  const auto size = text.size();
  uncompressed_ += size;
  on_worker<std::optional<std::string>>(
      [handle, text = std::move(text)](BackupDesk& desk) { return desk.append(handle, text); },
      [this, handle, size](std::optional<std::string> failure) {
        appended(handle, size, std::move(failure));
      });
  if (uncompressed_ <= most_uncompressed_text)
    respond({true, nullptr});
  else
    held_.push_back({handle, std::move(respond)});
}

void BackupService::appended(Handle handle, std::size_t size, std::optional<std::string> failure) {
  uncompressed_ -= size;
  const auto writing = writing_.find(handle);
  if (failure && writing != writing_.end() && !writing->second.failure)
    writing->second.failure = std::move(failure);
  while (!held_.empty() && uncompressed_ <= most_uncompressed_text) {
    const auto held = std::move(held_.front());
    held_.pop_front();
    const auto of = writing_.find(held.handle);
    if (of != writing_.end() && of->second.failure)
      held.respond(refuse(*of->second.failure));
    else
      held.respond({true, nullptr});
  }
}

void BackupService::end_writing(std::string_view command, Handle handle, Responder respond) {
  // No append is taken after this; those queued are written first.
  writing_.erase(handle);
  if (command == "backup.finish")
    return run([handle](BackupDesk& desk) { return desk.finish(handle); }, std::move(respond));
  run([handle](BackupDesk& desk) { return desk.abort(handle); }, std::move(respond));
}

void BackupService::choose_folder(Responder respond) {
  if (choosing_) return respond(refuse("The folder chooser is open already."));
  choosing_ = true;
  on_worker<std::string>([](BackupDesk& desk) { return utf8_path(desk.folder()); },
                         [this, respond = std::move(respond)](const std::string& start) {
                           shell_.choose_folder(
                               "Choose the folder for backups", start,
                               [this, respond, alive = std::weak_ptr<bool>(alive_)](
                                   std::optional<std::string> chosen) {
                                 if (alive.expired()) return;
                                 choosing_ = false;
                                 if (!chosen) return respond({true, nullptr});
                                 run([folder = path_from_utf8(*chosen)](
                                         BackupDesk& desk) { return desk.use_folder(folder); },
                                     respond);
                               });
                         });
}

}  // namespace varnello
