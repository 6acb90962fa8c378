/*
 * Runs the ctimer command line. RunCtimer parses the arguments into Options and hands them to a
 * CtimerRun. Run checks the command and how its options pair, then Setup fixes the clock, data
 * folder, settings, texts and supervisor state. Then one command runs. show, export and new work
 * on named files. begin, break, continue, end and status take a given file or this month's
 * automatic file. They first offer the request to a running program over its socket. Failing that,
 * they lock the file, load it and act on it. Every path returns an Exit status, with messages
 * written to the environment's out and err streams.
 */
#include "cli/ctimer_app.h"

#include <cerrno>
#include <memory>
#include <ostream>

#include "cli/gui_client.h"
#include "core/balance_carry.h"
#include "core/codepage.h"
#include "core/data_folder.h"
#include "core/duration.h"
#include "core/file_io.h"
#include "core/file_lock.h"
#include "core/instance_message.h"
#include "core/month_document.h"
#include "core/month_export.h"
#include "core/settings.h"
#include "core/status_line.h"
#include "core/supervisor.h"
#include "core/text_store.h"

namespace ctimer {
namespace {

// Filled by ParseArguments: command is the first word that is not an option, and operands holds
// the words after it, in order.
struct Options {
  std::string command;
  std::vector<std::string> operands;
  std::optional<std::string> now;
  std::optional<std::string> passwordFile;
  bool json = false;
  bool help = false;
  bool carryOver = false;
};

// A usage error with its message; empty when the arguments are fine.
std::string ParseArguments(const std::vector<std::string>& args, Options& opts) {
  // After "--", every word is a command or operand, even one starting with '-'. So "ctimer show --
  // -x.ctf" shows the file "-x.ctf".
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes "--now=VALUE" from the same word, or else the next word; consuming that word advances
    // i, so it is never read as a command. "--now=" sets an empty value. A bare "--now" as the
    // last word is an error.
    auto value = [&](const std::string& name, std::optional<std::string>& target) -> std::string {
      if (a.size() > name.size() && a.compare(0, name.size() + 1, name + "=") == 0) {
        target = a.substr(name.size() + 1);
        return {};
      }
      if (i + 1 >= args.size()) return name + " needs a value";
      target = args[++i];
      return {};
    };
    if (!optionsEnded && a == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (a == "--help" || a == "-h")) {
      opts.help = true;
    } else if (!optionsEnded && a == "--json") {
      opts.json = true;
    } else if (!optionsEnded && a == "--carry-over") {
      opts.carryOver = true;
    } else if (!optionsEnded && (a == "--now" || a.rfind("--now=", 0) == 0)) {
      if (std::string e = value("--now", opts.now); !e.empty()) return e;
    } else if (!optionsEnded && (a == "--password-file" || a.rfind("--password-file=", 0) == 0)) {
      if (std::string e = value("--password-file", opts.passwordFile); !e.empty()) return e;
    } else if (!optionsEnded && (a == "--password" || a.rfind("--password=", 0) == 0 || a == "-p")) {
      // Any password option or -p stops parsing at once, whatever comes after it.
      return "a password is never taken from the command line; use --password-file PATH";
    } else if (!optionsEnded && a.size() > 1 && a[0] == '-') {
      return "unknown option " + a;
    } else if (opts.command.empty()) {
      opts.command = a;
    } else {
      opts.operands.push_back(a);
    }
  }
  return {};
}

// "%s" replaced in order by the arguments.
std::string FormatMessage(std::string text, const std::vector<std::string>& args) {
  std::size_t from = 0;
  for (const std::string& a : args) {
    const std::size_t pos = text.find("%s", from);
    if (pos == std::string::npos) break;
    text.replace(pos, 2, a);
    from = pos + a.size();
  }
  return text;
}

// The clock of the day before at the same time of day: a night shift begun
// on the last day of a month is ended in that month's file, as it would be
// in a window left running over midnight.
class DayBeforeClock : public Clock {
 public:
  explicit DayBeforeClock(const Clock& clock) : m_clock(clock) {}
  // For example, 2030-03-01 02:00:00 becomes 2030-02-28 02:00:00. Only a reference to the
  // underlying clock is held, so that clock must outlive this one.
  DateTime Now() const override { return AddSeconds(m_clock.Now(), -86400); }

 private:
  const Clock& m_clock;
};

// One run of the command: the settings, texts and clock it works with.
class CtimerRun {
 public:
  // Only references are kept; opts and env must outlive the run.
  CtimerRun(const Options& opts, const CliEnvironment& env) : m_opts(opts), m_env(env) {}

  int Run();

 private:
  int Setup();
  int ShowCommand();
  int ExportCommand();
  int NewCommand();
  // Puts the closing balance of the month before year-month (beside out) into m_doc.
  int CarryOver(int year, int month, const std::string& out);
  int ClockCommand();
  int StatusCommand();
  // The running program's answer when it shows path and did the command.
  std::optional<int> AskRunningProgram(const std::string& path);

  // Loads path into a fresh document. A missing automatic file is a new
  // month, as at start-up. A command that only shows writes nothing, not
  // even the backup of an older file form.
  int Load(const std::string& path, bool automatic, bool onlyShows);
  // Takes path's lock for the whole command; non-zero exit status when busy.
  int Lock(FileLock& lock, const std::string& path, LockMode mode);
  // For Break, Continue, End and status on the first day of a month: the
  // previous month's automatic file when its last day is still running.
  bool TakeNightShiftOfLastMonth(FileLock& lock);
  std::string ReadFailure(const std::string& path) const;
  int ReadPasswordFile(std::string& password);
  // The password of path: the password file's first line, else typed on the
  // terminal; nullopt when nobody gave one. status tells a password file
  // that cannot be read.
  std::optional<std::string> PasswordFor(const std::string& path, int& status);
  std::string AutomaticPath() const;
  void PrintStatus();
  int Usage(const std::string& message);
  int Fail(int status, const std::string& cp1252Message);
  // The key's text is looked up, converted from CP1252 to UTF-8, and then its "%s" are filled in.
  std::string Msg(const char* key, const std::vector<std::string>& args) const {
    return FormatMessage(Cp1252ToUtf8(m_texts.LookupText(key)), args);
  }

  const Options& m_opts;
  const CliEnvironment& m_env;
  FixedClock m_fixedClock;
  // Points at m_fixedClock or the environment's system clock once Setup has run. Every command
  // reads the time through it, so Setup must come first.
  const Clock* m_clock = nullptr;
  // Kept as a member because a document taken by TakeNightShiftOfLastMonth holds a reference to it
  // for as long as m_doc lives.
  std::unique_ptr<DayBeforeClock> m_dayBefore;
  // Set after the first Unsupported lock, in either mode. It keeps the lock warning, including
  // Save's, to at most one line.
  bool m_lockWarned = false;
  Settings m_settings;
  TextStore m_texts;
  std::string m_dataFolder;
  std::string m_storageFolder;
  // Replaced by Load, NewCommand or TakeNightShiftOfLastMonth. PrintStatus and the commands use it
  // only after one of them succeeded.
  std::unique_ptr<MonthDocument> m_doc;
  // Supervisor protection is configured: act as the locked program does.
  bool m_supervised = false;
};

int CtimerRun::Usage(const std::string& message) {
  if (!message.empty()) *m_env.err << "ctimer: " << message << "\n";
  *m_env.err << UsageText();
  return ExitUsage;
}

int CtimerRun::Fail(int status, const std::string& utf8Message) {
  *m_env.err << "ctimer: " << utf8Message << "\n";
  return status;
}

int CtimerRun::Setup() {
  // A --now that does not parse is a usage error, raised before any settings or files are read.
  if (m_opts.now) {
    DateTime t;
    if (!ParseDateTime(*m_opts.now, t)) return Usage("--now takes \"YYYY-MM-DD HH:MM:SS\"");
    m_fixedClock.Set(t);
    m_clock = &m_fixedClock;
  } else {
    m_clock = m_env.systemClock;
  }
  bool custom = false;
  m_dataFolder = ResolveDataFolder(m_env.programFolder, custom);
  m_settings.Load(m_dataFolder + "Timer.ini", m_dataFolder);
  // As the program does: a relative storage folder is taken as the data folder.
  const bool usable = !m_settings.SafePath.empty() && m_settings.SafePath[0] == '/';
  m_storageFolder = WithTrailingSeparator(usable ? m_settings.SafePath : m_dataFolder);
  // Without a program folder, Apply gets an empty language file name.
  m_texts.Apply(m_env.programFolder.empty() ? std::string() : ChooseLanguageFile(m_env.programFolder));
  m_supervised = SupervisorConfigured(m_settings);
  return ExitOk;
}

std::string CtimerRun::AutomaticPath() const {
  // The month's file follows the clock, so --now can pick another month's automatic file.
  return LocateAutomaticMonthFile(m_storageFolder, m_clock->Now(), *m_env.fileNames);
}

std::optional<std::string> CtimerRun::PasswordFor(const std::string& path, int& status) {
  // A password file takes precedence over the terminal. If the file cannot be read, status is set
  // and an empty password is returned, so callers check status first.
  status = ExitOk;
  if (m_opts.passwordFile) {
    std::string password;
    status = ReadPasswordFile(password);
    return password;
  }
  std::optional<std::string> typed;
  // With no askPassword callback, nobody can type a password and nullopt is returned. Typed text
  // is converted from UTF-8 to CP1252, as the password file's line is.
  if (m_env.askPassword) typed = m_env.askPassword("Password for " + FileNameOf(path) + ": ");
  if (!typed) return std::nullopt;
  return Utf8ToCp1252(*typed);
}

int CtimerRun::ReadPasswordFile(std::string& password) {
  std::string bytes;
  if (!ReadWholeFile(*m_opts.passwordFile, bytes))
    return Fail(ExitFile, "cannot read the password file " + *m_opts.passwordFile);
  // Only the text before the first CR or LF counts. For example, "secret\r\n" gives "secret". A
  // file without a line break is used whole, and an empty file gives an empty password.
  const std::size_t end = bytes.find_first_of("\r\n");
  password = Utf8ToCp1252(end == std::string::npos ? bytes : bytes.substr(0, end));
  return ExitOk;
}

std::string CtimerRun::ReadFailure(const std::string& path) const {
  std::string message = Msg("FrmMain.m_aMOpenFailed", {path});
  // The document's own error text is added only when a document exists and recorded an error.
  if (m_doc && m_doc->LastError() != 0) message += " " + Cp1252ToUtf8(m_doc->LastErrorText());
  return message;
}

int CtimerRun::Lock(FileLock& lock, const std::string& path, LockMode mode) {
  switch (lock.Acquire(path, mode)) {
    case LockStatus::Locked: return ExitOk;
    case LockStatus::Busy:
      // Busy means another writer holds the file; nothing has been read or changed yet.
      return Fail(ExitFile, path + " is locked by another program that is writing it; nothing was changed");
    case LockStatus::Unsupported:
      // A reader in a folder it cannot write needs no lock to say so.
      if (!m_lockWarned && mode == LockMode::Exclusive)
        *m_env.err << "ctimer: warning: " << path << " cannot be locked (" << IoErrorText(lock.Error())
                   << "); going on without a lock\n";
      // Set in both modes, so a shared lock that cannot be taken also silences later lock
      // warnings.
      m_lockWarned = true;
      return ExitOk;
  }
  return ExitOk;
}

int CtimerRun::Load(const std::string& path, bool automatic, bool onlyShows) {
  // Each load starts from a fresh document that replaces any earlier one.
  m_doc = std::make_unique<MonthDocument>(m_settings, m_texts, *m_clock, *m_env.textNames);
  m_doc->SetFileName(path);
  m_doc->SetSupervisorLocked(m_supervised);
  // Under protection a file is checked before anything beside it is written.
  if (m_supervised) onlyShows = true;
  if (!FileExists(path)) {
    // Only a missing automatic month is new; a file that is there but
    // cannot be read is reported with its reason.
    std::string probe;
    // FileExists can be false for a file that is there but unreadable. The probe's ENOENT tells a
    // truly missing file apart from one that cannot be read.
    const bool missing = !ReadWholeFile(path, probe) && LastIoError() == ENOENT;
    if (!automatic || !missing) {
      // Open is called only to record the reason in m_doc, which ReadFailure then adds to the
      // message.
      m_doc->Open(path);
      return Fail(ExitFile, ReadFailure(path));
    }
    const DateTime now = m_clock->Now();
    m_doc->FillNewMonth(now.year, now.month);
    m_doc->RestoreClockState(true);
    return ExitOk;
  }
  // The third argument lets Open write, such as a backup of an older form, only when the command
  // does more than show.
  LoadResult result = m_doc->Open(path, {}, !onlyShows);
  if (result == LoadLocked) {
    int status = ExitOk;
    const std::optional<std::string> password = PasswordFor(path, status);
    if (status != ExitOk) return status;
    if (!password) return Fail(ExitPassword, path + " is protected or damaged: give its password on a terminal or with --password-file");
    // An empty password makes no second attempt, so the result stays LoadLocked and ends in
    // ExitPassword. An unreadable password file has already returned ExitFile.
    if (!password->empty()) result = m_doc->Open(path, *password, !onlyShows);
    if (result == LoadLocked)
      return Fail(ExitPassword, path + " cannot be opened with the password given (or it is no month file)");
  }
  // Under protection, the file's supervisor data must match the settings' SupervisorPwd. A file
  // that could not be read at all is left to the LoadFailed case below.
  if (m_supervised && result != LoadFailed && !m_doc->LoadedSupervisorMatches(m_settings.SupervisorPwd))
    return Fail(ExitPassword, Msg("FrmMain.m_aMSecurityCorruption", {}) + " (" + path + ")");
  const std::string backup = class_timerfile::BackupPathOf(path);
  switch (result) {
    case LoadFailed:
      return Fail(ExitFile, ReadFailure(path));
    case LoadUpdated:
    case LoadCorrupt:
      // Older forms: a showing command only reads them. A writing command stops if the backup is
      // still pending, and otherwise reports that the file was corrected or found corrupt, naming
      // the backup.
      if (onlyShows) {
        *m_env.err << "ctimer: " << path << " is in an older form; it was read, and left as it is\n";
      } else if (m_doc->BackupPending()) {
        return Fail(ExitFile, "the backup " + backup + " of the older form of " + path + " cannot be written (" +
                                  IoErrorText(m_doc->LastError()) + "); " + path + " was left as it is");
      } else {
        *m_env.err << "ctimer: "
                   << Msg(result == LoadUpdated ? "FrmMain.m_aMCorrected" : "FrmMain.m_aMCorrupted", {path, backup})
                   << "\n";
      }
      // Only an updated file is marked modified; a corrupt one is not.
      if (result == LoadUpdated) m_doc->SetModified(true);
      break;
    default:
      break;
  }
  return ExitOk;
}

bool CtimerRun::TakeNightShiftOfLastMonth(FileLock& lock) {
  const DateTime now = m_clock->Now();
  // Applies only on the first day of a month, with no FILE given, and when today's document has
  // not begun.
  if (now.day != 1 || !m_opts.operands.empty() || m_doc->State() != ClockState::NotBegun) return false;
  m_dayBefore = std::make_unique<DayBeforeClock>(*m_clock);
  const std::string path = LocateAutomaticMonthFile(m_storageFolder, m_dayBefore->Now(), *m_env.fileNames);
  if (!FileExists(path)) return false;
  FileLock lastMonthLock;
  const LockMode mode = m_opts.command == "status" ? LockMode::Shared : LockMode::Exclusive;
  // If the previous month's file is busy, today's document is kept and nothing is said.
  if (lastMonthLock.Acquire(path, mode) == LockStatus::Busy) return false;
  auto doc = std::make_unique<MonthDocument>(m_settings, m_texts, *m_dayBefore, *m_env.textNames);
  doc->SetFileName(path);
  doc->SetSupervisorLocked(m_supervised);
  std::string password;
  // status opens without permission to write, as in Load.
  LoadResult result = doc->Open(path, {}, m_opts.command != "status");
  // Only the password file is tried here, never the terminal.
  if (result == LoadLocked && m_opts.passwordFile && ReadPasswordFile(password) == ExitOk)
    result = doc->Open(path, password, m_opts.command != "status");
  // Any failure, a supervisor mismatch, or a last day that is not working or in a break leaves
  // today's document in place.
  if (result != LoadOk) return false;
  if (m_supervised && !doc->LoadedSupervisorMatches(m_settings.SupervisorPwd)) return false;
  if (doc->State() != ClockState::Working && doc->State() != ClockState::InBreak) return false;
  m_doc = std::move(doc);
  // The command's lock moves from today's file to the previous month's file, which is the one that
  // will be saved.
  lock.Release();
  lock.Acquire(path, mode);
  return true;
}

// StatusLine gives one line of text, or one JSON object with --json.
void CtimerRun::PrintStatus() { *m_env.out << StatusLine(*m_doc, m_opts.json); }

int CtimerRun::ShowCommand() {
  if (m_opts.operands.size() != 1) return Usage("show takes one FILE");
  FileLock lock;
  if (int status = Lock(lock, m_opts.operands[0], LockMode::Shared); status != ExitOk) return status;
  if (int status = Load(m_opts.operands[0], false, true); status != ExitOk) return status;
  // The report is built in CP1252 and printed as UTF-8.
  const std::string report = BuildTextReport(m_doc->Table(), m_doc->CollectFileParams());
  *m_env.out << Cp1252ToUtf8(report) << "\n";
  return ExitOk;
}

int CtimerRun::ExportCommand() {
  if (m_opts.operands.size() != 2) return Usage("export takes FILE and OUT");
  const std::string& out = m_opts.operands[1];
  // The extension is compared in upper case, so "out.Csv" counts as ".CSV". Under protection,
  // month-file exports are refused before FILE is locked or read.
  const std::string kind = ExtensionUpper(out);
  if (m_supervised && kind != ".TXT" && kind != ".HTM" && kind != ".CSV")
    return Fail(ExitUsage, "supervisor protection is on: months are exported as .txt, .htm or .csv only; "
                           "nothing was written");
  FileLock lock;
  if (int status = Lock(lock, m_opts.operands[0], LockMode::Shared); status != ExitOk) return status;
  if (int status = Load(m_opts.operands[0], false, true); status != ExitOk) return status;
  // The export is titled with its own name, as after Save as.
  m_doc->SetFileName(out);
  if (!m_doc->SaveCopy(out)) return Fail(ExitFile, Cp1252ToUtf8(m_doc->SaveFailedMessage()));
  return ExitOk;
}

int CtimerRun::NewCommand() {
  if (m_opts.operands.size() != 3) return Usage("new takes YEAR MONTH OUT");
  const std::optional<int> year = ToInt(m_opts.operands[0]);
  const std::optional<int> month = ToInt(m_opts.operands[1]);
  // Bounds are checked before supervision and file access, so wrong numbers are always usage
  // errors.
  if (!year || *year < 1 || *year > 9999) return Usage("YEAR must be a number from 1 to 9999");
  if (!month || *month < 1 || *month > 12) return Usage("MONTH must be a number from 1 to 12");
  const std::string& out = m_opts.operands[2];
  if (m_supervised) return Fail(ExitUsage, "supervisor protection is on: no new month files; nothing was written");
  // A new month never replaces a file that holds days already.
  FileLock lock;
  // The lock is taken before the existence check, so no other locking writer can create OUT
  // between the check and the save.
  if (int status = Lock(lock, out, LockMode::Exclusive); status != ExitOk) return status;
  if (FileExists(out)) return Fail(ExitFile, out + " exists already; nothing was written");
  m_doc = std::make_unique<MonthDocument>(m_settings, m_texts, *m_clock, *m_env.textNames);
  m_doc->SetFileName(out);
  m_doc->FillNewMonth(*year, *month);
  // The carry-over runs before anything is saved, so a failure writes nothing.
  if (m_opts.carryOver) {
    if (int status = CarryOver(*year, *month, out); status != ExitOk) return status;
  }
  if (!m_doc->SaveCopy(out)) return Fail(ExitFile, Cp1252ToUtf8(m_doc->SaveFailedMessage()));
  return ExitOk;
}

int CtimerRun::CarryOver(int year, int month, const std::string& out) {
  // An OUT without a folder looks for the month before in the current directory.
  const std::string folder = FolderOf(out).empty() ? std::string("./") : FolderOf(out);
  const std::string path = PreviousMonthFile(folder, year, month, *m_env.fileNames);
  // The first read uses no password. On NeedsPassword, one is asked for once. An absent or empty
  // password means no retry, which ends in ExitPassword.
  CarryResult result = ReadClosingBalance(path, {}, m_settings, m_texts, *m_clock, *m_env.textNames);
  if (result.Status == CarryStatus::NeedsPassword) {
    int status = ExitOk;
    const std::optional<std::string> password = PasswordFor(path, status);
    if (status != ExitOk) return status;
    if (password && !password->empty())
      result = ReadClosingBalance(path, *password, m_settings, m_texts, *m_clock, *m_env.textNames);
    if (result.Status == CarryStatus::NeedsPassword)
      return Fail(ExitPassword, path + " is protected or damaged and could not be read with the password given "
                                       "(--password-file or a terminal); nothing was written");
  }
  if (result.Status != CarryStatus::Done) {
    const char* key = result.Status == CarryStatus::Missing ? "FrmUnit.m_aMCarryMissing" : "FrmUnit.m_aMCarryFailed";
    std::string message = Msg(key, {path});
    // Only the part of Message after its first line break is added as the reason. For example,
    // "head\nreason" adds " reason".
    if (const std::size_t reason = result.Message.find('\n'); reason != std::string::npos)
      message += " " + Cp1252ToUtf8(result.Message.substr(reason + 1));
    return Fail(ExitFile, message + " Nothing was written.");
  }
  ApplyCarriedBalance(*m_doc, result.Balance);
  return ExitOk;
}

namespace {
std::string Seconds(int milliseconds) {
  // Rounds up to whole seconds: 1500 ms gives "2 seconds", 1000 gives "1 second", and 0 gives "0
  // seconds".
  const int seconds = (milliseconds + 999) / 1000;
  return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}
}  // namespace

std::optional<int> CtimerRun::AskRunningProgram(const std::string& path) {
  // The environment can name the socket; otherwise it is derived from the data folder.
  const std::string socket =
      m_env.runningProgramSocket ? *m_env.runningProgramSocket : InstanceSocketPath(m_dataFolder);
  // An empty socket, or a request that cannot be formatted, returns nullopt, and the command then
  // runs here.
  if (socket.empty()) return std::nullopt;
  const std::optional<std::string> request =
      FormatClockRequest(m_opts.command, AbsoluteRequestPath(path), m_opts.now.value_or(""), m_opts.json);
  if (!request) return std::nullopt;
  const RunningProgramAnswer answer =
      ctimer::AskRunningProgram(socket, *request, m_env.runningProgramTimeoutMs);
  const std::string waited = Seconds(m_env.runningProgramTimeoutMs);
  // Handled passes on the running program's output and exit status. NoAnswer and NoOutcome fail
  // without touching the file. Any other outcome returns nullopt, and the command runs here.
  switch (answer.outcome) {
    case RunningProgramAnswer::Outcome::Handled:
      *m_env.out << answer.out;
      *m_env.err << answer.err;
      return answer.exitStatus;
    case RunningProgramAnswer::Outcome::NoAnswer:
      // It may have the file open: writing it here could be undone by its next save.
      return Fail(ExitFile, "the running Corvane Timer did not answer within " + waited +
                                "; nothing was done and " + path + " was left alone");
    case RunningProgramAnswer::Outcome::NoOutcome:
      return Fail(ExitFile, "the running Corvane Timer was told to go ahead but did not report the outcome "
                            "within " + waited + "; the command may have run, see its window for " + path);
    default: return std::nullopt;
  }
}

int CtimerRun::ClockCommand() {
  if (m_opts.operands.size() > 1) return Usage(m_opts.command + " takes at most one FILE");
  const bool automatic = m_opts.operands.empty();
  const std::string path = automatic ? AutomaticPath() : m_opts.operands[0];
  // The running program is asked before any lock is taken here.
  if (const std::optional<int> status = AskRunningProgram(path)) return *status;
  // Read, change and write are one turn: no other writer comes in between.
  FileLock lock;
  if (int status = Lock(lock, path, LockMode::Exclusive); status != ExitOk) return status;
  if (int status = Load(path, automatic, false); status != ExitOk) return status;
  // Break, Continue and End go on with a day begun before midnight, as a
  // window left running would; Begin always starts today.
  if (m_opts.command != "begin" && !m_doc->ResumeDayBegunBeforeMidnight()) TakeNightShiftOfLastMonth(lock);

  // A refused command prints why and the unchanged status. It saves nothing and exits with
  // ExitUsage.
  if (RunClockCommand(*m_doc, m_opts.command) != ClockCommandResult::Done) {
    *m_env.err << RefusalMessage(*m_doc, m_opts.command);
    PrintStatus();
    return ExitUsage;
  }

  const SaveOutcome saved = m_doc->Save();
  // Save's lock warning is not repeated when Lock has already warned.
  if (!saved.LockWarning.empty() && !m_lockWarned) *m_env.err << "ctimer: warning: " << saved.LockWarning << "\n";
  // A failed save and a save that wrote nothing both end with the document's save-failed message.
  if (saved.Failed) return Fail(ExitFile, Cp1252ToUtf8(m_doc->SaveFailedMessage()));
  if (!saved.Written) return Fail(ExitFile, Cp1252ToUtf8(m_doc->SaveFailedMessage()));
  int status = ExitOk;
  // Each failed export is reported and makes the status ExitFile, even though the month file
  // itself was written.
  for (const std::string& failed : saved.ExportsFailed)
    status = Fail(ExitFile, Msg("FrmUnit.m_aMSaveFailed", {failed}));
  PrintStatus();
  return status;
}

int CtimerRun::StatusCommand() {
  if (m_opts.operands.size() > 1) return Usage("status takes at most one FILE");
  const bool automatic = m_opts.operands.empty();
  const std::string path = automatic ? AutomaticPath() : m_opts.operands[0];
  if (const std::optional<int> status = AskRunningProgram(path)) return *status;
  FileLock lock;
  if (int status = Lock(lock, path, LockMode::Shared); status != ExitOk) return status;
  // status loads as showing only, so it never writes a backup or the file.
  if (int status = Load(path, automatic, true); status != ExitOk) return status;
  if (!m_doc->ResumeDayBegunBeforeMidnight()) TakeNightShiftOfLastMonth(lock);
  PrintStatus();
  return ExitOk;
}

int CtimerRun::Run() {
  // --help is answered first, whatever else was given.
  if (m_opts.help) {
    *m_env.out << UsageText();
    return ExitOk;
  }
  const std::string& c = m_opts.command;
  // The command name and how the options pair are checked before Setup, so usage errors read no
  // settings.
  if (c.empty()) return Usage("no command given");
  const bool known = c == "show" || c == "export" || c == "new" || c == "begin" || c == "break" ||
                     c == "continue" || c == "end" || c == "status";
  if (!known) return Usage("unknown command " + c);
  if (m_opts.json && c != "status") return Usage("--json goes with status");
  if (m_opts.carryOver && c != "new") return Usage("--carry-over goes with new");
  if (int status = Setup(); status != ExitOk) return status;
  if (c == "show") return ShowCommand();
  if (c == "export") return ExportCommand();
  if (c == "new") return NewCommand();
  if (c == "status") return StatusCommand();
  return ClockCommand();
}

}  // namespace

std::string UsageText() {
  return "usage: ctimer COMMAND [options] [arguments]\n"
         "  show   [options] FILE              print FILE's text report\n"
         "  export [options] FILE OUT          write OUT (.txt, .htm, .csv or a month file)\n"
         "  new    [options] YEAR MONTH OUT    write a new month file\n"
         "  begin|break|continue|end [options] [FILE]\n"
         "                                     record the working day (FILE: this month's file)\n"
         "  status [options] [FILE]            one line about today\n"
         "options:\n"
         "  --now \"YYYY-MM-DD HH:MM:SS\"        the clock to use (default: the system clock)\n"
         "  --password-file PATH               the password of a protected file: PATH's first line\n"
         "  --json                             status as one JSON object\n"
         "  --carry-over                       new: the balance is the closing balance of the month\n"
         "                                     before, read from its automatic file beside OUT\n"
         "exit status: 0 done, 1 wrong usage, 2 a file cannot be read or written,\n"
         "             3 a protected file cannot be opened with the password given\n";
}

int RunCtimer(const std::vector<std::string>& args, const CliEnvironment& env) {
  Options opts;
  // A parse error prints its message and the usage text, and no run is made.
  if (std::string error = ParseArguments(args, opts); !error.empty()) {
    *env.err << "ctimer: " << error << "\n" << UsageText();
    return ExitUsage;
  }
  return CtimerRun(opts, env).Run();
}

}  // namespace ctimer
