/*
 * Judges a backup at two depths: read_backup_header parses just the first line, while
 * check_backup_text streams the whole text and compares the records found with the counts the
 * header states. Both end in header_from_json, so format, version and counts meet the same rules
 * either way. In the full check TextBuffer feeds decompressed bytes to the JSON parser, the parser
 * drives Checker, and the verdict is asked for once parsing has stopped. Problems come back as
 * text in the variant.
 */
#include "backup/backup_file.hpp"

#include <array>
#include <istream>
#include <map>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <streambuf>

namespace varnello {

namespace {

using nlohmann::json;

struct Store {
  std::string_view name;  // as the page names it
  std::string_view one;   // how a sentence counts its records
  std::string_view many;
  // Points at the matching member of StoreCounts, so one loop can fill or compare the count of
  // each store.
  std::uint64_t StoreCounts::*count;
};

// Names are matched exactly, case included, against keys in the JSON. Each row needs both a count
// in the header and a list in the text, so adding a row makes backups without that store fail the
// check.
constexpr std::array<Store, 3> stores{{
    {"Stocks", "stock item", "stock items", &StoreCounts::stocks},
    {"Customers", "customer", "customers", &StoreCounts::customers},
    {"Invoices", "invoice", "invoices", &StoreCounts::invoices},
}};

std::optional<std::size_t> store_index(std::string_view name) {
  for (std::size_t i = 0; i < stores.size(); ++i)
    if (stores[i].name == name) return i;
  return std::nullopt;
}

// 1 gives "1 customer", while 0 and 2 give "0 customers" and "2 customers".
std::string counted(std::uint64_t n, const Store& store) {
  return std::to_string(n) + " " + std::string(n == 1 ? store.one : store.many);
}

const std::string not_a_backup = "it is not a varnello shop backup";

// A header line is longer than this only when something else is read.
constexpr std::size_t max_header_line = 1 << 20;

// The decompressed text as a stream for the JSON parser, which asks for it a
// character at a time.
class TextBuffer : public std::streambuf {
 public:
  // Keeps only a reference, so the reader must outlive this buffer.
  explicit TextBuffer(GzipReader& text) : text_(text) {}

  const std::string& failure() const { return failure_; }
  bool at_end() const { return at_end_; }

 protected:
  int_type underflow() override {
    if (at_end_) return traits_type::eof();
    auto got = text_.read(buffer_.data(), buffer_.size());
    // The parser sees a read failure as a plain end of text, so the reason is kept here for the
    // verdict to report.
    if (auto* failure = std::get_if<std::string>(&got)) failure_ = *failure;
    const auto size = failure_.empty() ? std::get<std::size_t>(got) : 0;
    if (size == 0) {
      at_end_ = true;
      return traits_type::eof();
    }
    setg(buffer_.data(), buffer_.data(), buffer_.data() + size);
    // The conversion keeps a 0xFF byte from being taken for eof.
    return traits_type::to_int_type(buffer_[0]);
  }

 private:
  GzipReader& text_;
  std::array<char, 65536> buffer_{};
  std::string failure_;
  bool at_end_ = false;
};

// Follows the parser through the text: collects the header's members and
// counts the elements of each store's list, holding no record.
class Checker : public nlohmann::json_sax<json> {
 public:
  bool null() override { return scalar(nullptr); }
  bool boolean(bool value) override { return scalar(value); }
  bool number_integer(number_integer_t value) override { return scalar(value); }
  bool number_unsigned(number_unsigned_t value) override { return scalar(value); }
  bool number_float(number_float_t value, const string_t& /*text*/) override {
    return scalar(value);
  }
  bool string(string_t& value) override { return scalar(value); }
  bool binary(binary_t& /*value*/) override { return scalar(nullptr); }

  bool start_object(std::size_t /*elements*/) override {
    if (depth_ == 1 && key_ == "counts") {
      in_counts_ = true;
      // Starts afresh, so if the key appears twice the later counts replace the earlier ones.
      header_["counts"] = json::object();
    } else {
      container_starts();
    }
    ++depth_;
    return true;
  }
  bool start_array(std::size_t /*elements*/) override {
    if (depth_ == 0) {
      not_object_ = true;
      return false;
    }
    if (depth_ == 1) {
      // Looking the name up creates its entry at 0, which tells an empty list from an absent one.
      // Map elements stay in place as others are added, so the pointer remains valid while the
      // list is read.
      list_ = &lists_[key_];  // a store's records, listed under its name
    } else {
      container_starts();
    }
    ++depth_;
    return true;
  }
  bool end_object() override { return end_container(); }
  bool end_array() override { return end_container(); }

  bool key(string_t& name) override {
    // Deeper keys are ignored, so a field called "format" inside a record cannot disturb the
    // header.
    if (depth_ == 1) key_ = name;
    if (depth_ == 2 && in_counts_) counts_key_ = name;
    return true;
  }

  bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                   const nlohmann::detail::exception& /*error*/) override {
    parse_failed_ = true;
    return false;
  }

  // Why the text is not a good backup, once it is all read; the header if
  // it is.
  std::variant<BackupHeader, std::string> verdict(const TextBuffer& text) const {
    // Comes first because a failed read also ends the text early, and the parse error that follows
    // would hide the real cause.
    if (!text.failure().empty()) return text.failure();
    if (not_object_) return not_a_backup;
    // If the buffer had already run out, the parser was still waiting for more; otherwise it
    // stopped at bad syntax with text left.
    if (parse_failed_) return text.at_end() ? "it is cut short" : "its text is not valid JSON";
    // Success here also proves that header_ has a counts object, which the at() call below relies
    // on.
    auto header = header_from_json(header_);
    if (auto* problem = std::get_if<std::string>(&header)) return *problem;
    const auto& counts = std::get<BackupHeader>(header).counts;
    for (const auto& store : stores) {
      const auto list = lists_.find(store.name);
      if (list == lists_.end()) return "it holds no list of " + std::string(store.many);
      // With Stocks counted as 3 and two records in the list, this gives "it says 3 stock items
      // but holds 2".
      if (list->second != counts.*store.count)
        return "it says " + counted(counts.*store.count, store) + " but holds " +
               std::to_string(list->second);
    }
    // The other stores the header counts (the shop's entries, its log...)
    // are held as counted too.
    for (const auto& [name, count] : header_.at("counts").items()) {
      // The stores in the table were compared above, and a count that is not an unsigned number is
      // passed over.
      if (store_index(name) || !count.is_number_unsigned()) continue;
      const auto list = lists_.find(name);
      const auto said = count.get<std::uint64_t>();
      if (list == lists_.end()) return "it holds no list of its " + name;
      if (list->second != said)
        return "it says " + std::to_string(said) + " records of its " + name + " but holds " +
               std::to_string(list->second);
    }
    return header;
  }

 private:
  template <typename Value>
  bool scalar(Value&& value) {
    // A lone value such as 42 is valid JSON but no backup; returning false stops the parser.
    if (depth_ == 0) {
      not_object_ = true;
      return false;
    }
    if (depth_ == 1 && is_header_member()) header_[key_] = std::forward<Value>(value);
    if (depth_ == 2 && in_counts_) header_["counts"][counts_key_] = std::forward<Value>(value);
    // Whatever stands directly in the list counts as one record, whatever its type.
    if (depth_ == 2 && list_) ++*list_;
    return true;
  }

  // Any other object or list.
  void container_starts() {
    if (depth_ == 1 && is_header_member()) header_[key_] = nullptr;  // not what a header holds
    if (depth_ == 2 && in_counts_) header_["counts"][counts_key_] = nullptr;
    if (depth_ == 2 && list_) ++*list_;
  }

  bool end_container() {
    // Closing a record goes from 3 to 2 and keeps the list current; closing the list itself goes
    // from 2 to 1 and lets go of it.
    --depth_;
    if (depth_ == 1) {
      in_counts_ = false;
      list_ = nullptr;
    }
    return true;
  }

  bool is_header_member() const {
    return key_ == "format" || key_ == "version" || key_ == "program" || key_ == "made";
  }

  // How many containers are open: 1 directly inside the outermost object, 2 inside counts or a
  // store's list, 3 inside a record.
  int depth_ = 0;
  bool not_object_ = false;
  bool parse_failed_ = false;
  std::string key_;
  std::string counts_key_;
  bool in_counts_ = false;
  // the records held in each list at the top, by its name
  std::map<std::string, std::uint64_t, std::less<>> lists_;
  std::uint64_t* list_ = nullptr;  // the list being read
  json header_ = json::object();
};

}  // namespace

std::variant<BackupHeader, std::string> header_from_json(const json& header) {
  if (!header.is_object()) return not_a_backup;
  const auto format = header.find("format");
  if (format == header.end() || *format != backup_format_name) return not_a_backup;
  const auto version = header.find("version");
  // Only a plain 1 gets past both version tests: 1.0, -1 and "1" parse as other types and are
  // refused here.
  if (version == header.end() || !version->is_number_unsigned())
    return "its header gives no format version";
  if (*version != backup_format_version)
    return "it is in format version " + std::to_string(version->get<std::uint64_t>()) +
           ", which this program cannot read";

  BackupHeader result;
  // The program and the time made are optional: if absent or not strings, they stay empty and the
  // backup still passes.
  if (const auto program = header.find("program"); program != header.end() && program->is_string())
    result.program = program->get<std::string>();
  if (const auto made = header.find("made"); made != header.end() && made->is_string())
    result.made = made->get<std::string>();
  const auto counts = header.find("counts");
  // Missing counts are treated as an empty object, so the loop reports the first store as having
  // no count.
  const auto& count_of = counts != header.end() && counts->is_object() ? *counts : json::object();
  for (const auto& store : stores) {
    const auto count = count_of.find(std::string(store.name));
    if (count == count_of.end() || !count->is_number_unsigned())
      return "its header gives no count of " + std::string(store.many);
    result.counts.*store.count = count->get<std::uint64_t>();
  }
  return result;
}

std::variant<BackupHeader, std::string> read_backup_header(GzipReader& text) {
  std::string line;
  std::array<char, 4096> buffer{};
  std::size_t end = std::string::npos;
  while (end == std::string::npos) {
    // Tested before each read, so the line can pass the limit by at most one buffer.
    if (line.size() > max_header_line) return not_a_backup;
    auto got = text.read(buffer.data(), buffer.size());
    if (auto* failure = std::get_if<std::string>(&got)) return *failure;
    const auto size = std::get<std::size_t>(got);
    if (size == 0) return "it is cut short";
    const auto from = line.size();
    line.append(buffer.data(), size);
    // Searches only the bytes just added, as the earlier ones held no newline.
    end = line.find('\n', from);
  }
  line.resize(end);
  if (!line.starts_with('{') || !line.ends_with(',')) return not_a_backup;
  // The line ends in a comma because the stores follow it; putting a brace there turns
  // {"version":1, into the complete object {"version":1}.
  line.back() = '}';
  // With exceptions off, bad JSON yields a discarded value, which is not an object and so is
  // refused as not a backup.
  return header_from_json(json::parse(line, nullptr, false));
}

std::variant<BackupHeader, std::string> check_backup_text(GzipReader& text) {
  TextBuffer buffer(text);
  std::istream stream(&buffer);
  Checker checker;
  try {
    // The returned bool can be ignored, since Checker notes for itself why parsing stopped.
    json::sax_parse(stream, &checker);
  } catch (const std::bad_alloc&) {
    return "there is not enough memory to read it";
  }
  return checker.verdict(buffer);
}

std::variant<OpenBackup, std::string> open_backup_file(const Folder& folder,
                                                       std::string_view name) {
  const auto stamp = parse_backup_file_name(name);
  // The name is judged before the disk is touched, and the stamp is taken from it.
  if (!stamp) return "it is not named as varnello names its backups";
  auto opened = folder.open_for_reading(name);
  if (const auto* error = std::get_if<std::error_code>(&opened)) {
    if (*error == std::errc::no_such_file_or_directory) return "it is not there";
    if (*error == std::errc::too_many_symbolic_link_levels)
      return "it is a link, not a backup file";
    return "it cannot be opened (" + error->message() + ")";
  }
  auto& file = std::get<ReadableFile>(opened);
  if (!file.regular) return "it is not a file";
  return OpenBackup{std::move(file.file), *stamp, file.size, file.modified};
}

std::variant<BackupInfo, std::string> check_backup_file(const std::filesystem::path& folder,
                                                        std::string_view name) {
  auto opened = Folder::open(folder);
  if (auto* error = std::get_if<std::error_code>(&opened))
    return "its folder cannot be opened (" + error->message() + ")";
  return check_backup_file(std::get<Folder>(opened), name);
}

std::variant<BackupInfo, std::string> check_backup_file(const Folder& folder,
                                                        std::string_view name) {
  auto opened = open_backup_file(folder, name);
  if (auto* problem = std::get_if<std::string>(&opened)) return *problem;
  auto& backup = std::get<OpenBackup>(opened);
  GzipReader text(std::move(backup.file));
  auto header = check_backup_text(text);
  if (auto* problem = std::get_if<std::string>(&header)) return *problem;
  // Size and modified time come from the same opening whose bytes were checked, not from a second
  // look by name.
  return BackupInfo{std::string(name), backup.stamp, backup.size,
                    std::move(std::get<BackupHeader>(header)), backup.modified};
}

}  // namespace varnello
