// Handing files to the desktop on POSIX through GIO: the default application of the
// file's type, launched with an argument vector (never through a shell), and the
// desktop portal's chooser over the session bus. Each call reports what really
// happened: a program found and started, or the portal's own answer.

#include "platform/shell_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <gio/gunixfdlist.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/path_text.h"

namespace platform {
namespace {

// How long the portal may take to take the request: the bus may have to start it.
constexpr int kPortalReplyMilliseconds = 20000;
// How long the chooser may stay open before the request is given up and closed.
constexpr unsigned kChooserAnswerSeconds = 15 * 60;

// The Response codes of a portal request.
constexpr guint32 kResponseSuccess = 0;
constexpr guint32 kResponseCancelled = 1;

// Owners of GLib's reference-counted and allocated things.
struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;
struct GErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;
struct GFree {
  void operator()(gpointer memory) const { g_free(memory); }
};
using GCharPtr = std::unique_ptr<gchar, GFree>;
struct GVariantUnref {
  void operator()(GVariant* value) const { g_variant_unref(value); }
};
using GVariantPtr = std::unique_ptr<GVariant, GVariantUnref>;

// The program's standard streams go to /dev/null: nothing it prints may reach ours
// (the terminal front end speaks to its caller on standard error).
class NullStreams {
 public:
  NullStreams() : in_(::open("/dev/null", O_RDONLY | O_CLOEXEC)),
                  out_(::open("/dev/null", O_WRONLY | O_CLOEXEC)) {}
  ~NullStreams() {
    if (in_ >= 0) ::close(in_);
    if (out_ >= 0) ::close(out_);
  }
  NullStreams(const NullStreams&) = delete;
  NullStreams& operator=(const NullStreams&) = delete;
  int in() const { return in_; }
  int out() const { return out_; }

 private:
  int in_;
  int out_;
};

// Whether the program started by GIO ended at once with an error. GIO leaves the child
// to us (G_SPAWN_DO_NOT_REAP_CHILD): it is watched for a moment, then left to a thread
// of its own that reaps it whenever it ends, so that no zombie stays behind.
bool FailedAtOnce(pid_t program) {
  int status = 0;
  for (int waited = 0; waited < kEarlyFailureWatchMilliseconds; waited += 10) {
    const pid_t ended = waitpid(program, &status, WNOHANG);
    if (ended == program) return !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    if (ended < 0) return false;  // not ours to wait for after all
    usleep(10 * 1000);
  }
  std::thread([program] { waitpid(program, nullptr, 0); }).detach();
  return false;
}

void KeepPid(GDesktopAppInfo*, GPid pid, gpointer started) {
  static_cast<std::vector<pid_t>*>(started)->push_back(pid);
}

OpenResult Launch(GAppInfo* program, GFile* file) {
  GCharPtr uri(g_file_get_uri(file));
  GList uris{uri.get(), nullptr, nullptr};
  GError* error = nullptr;
  if (G_IS_DESKTOP_APP_INFO(program)) {
    NullStreams streams;
    // A program started over D-Bus gives no process to watch: it counts as started.
    std::vector<pid_t> started;
    const gboolean launched = g_desktop_app_info_launch_uris_as_manager_with_fds(
        G_DESKTOP_APP_INFO(program), &uris, nullptr,
        GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr, nullptr, KeepPid,
        &started, streams.in(), streams.out(), streams.out(), &error);
    GErrorPtr owned(error);
    if (!launched) return OpenResult::kNotOpened;
    bool failed = false;
    for (pid_t pid : started) failed = FailedAtOnce(pid) || failed;
    return failed ? OpenResult::kProgramFailed : OpenResult::kStarted;
  }
  const gboolean launched = g_app_info_launch_uris(program, &uris, nullptr, &error);
  GErrorPtr owned(error);
  return launched ? OpenResult::kStarted : OpenResult::kNotOpened;
}

// The portal names a request after the caller's bus name and the token it was given,
// so the Response can be waited for before the request is even made.
std::string RequestPath(GDBusConnection* bus, const std::string& token) {
  std::string sender = g_dbus_connection_get_unique_name(bus);
  if (!sender.empty() && sender[0] == ':') sender.erase(0, 1);
  for (char& c : sender) {
    if (c == '.') c = '_';
  }
  return "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
}

std::string NextToken() {
  static std::atomic<unsigned> counter{0};
  return "ruduvive_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
}

// Waits on a main context of its own, so that neither a toolkit's loop on this thread
// nor anything else attached to GLib's default context runs meanwhile.
class PortalRequest {
 public:
  PortalRequest(GDBusConnection* bus) : bus_(bus), context_(g_main_context_new()) {
    g_main_context_push_thread_default(context_);
  }
  ~PortalRequest() {
    Unsubscribe();
    g_main_context_pop_thread_default(context_);
    g_main_context_unref(context_);
  }
  PortalRequest(const PortalRequest&) = delete;
  PortalRequest& operator=(const PortalRequest&) = delete;

  void Follow(const std::string& path) {
    Unsubscribe();
    path_ = path;
    subscription_ = g_dbus_connection_signal_subscribe(
        bus_, "org.freedesktop.portal.Desktop", "org.freedesktop.portal.Request", "Response",
        path_.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &PortalRequest::OnResponse, this,
        nullptr);
  }

  // The Response code, or nothing when none came in time (the request is then closed,
  // taking its chooser away).
  std::optional<guint32> WaitForResponse(unsigned limitSeconds) {
    GSource* limit = g_timeout_source_new_seconds(limitSeconds);
    g_source_set_callback(limit, &PortalRequest::OnLimit, this, nullptr);
    g_source_attach(limit, context_);
    while (!response_ && !limitReached_) g_main_context_iteration(context_, TRUE);
    g_source_destroy(limit);
    g_source_unref(limit);
    if (!response_) Close();
    return response_;
  }

 private:
  static void OnResponse(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                         const gchar*, GVariant* parameters, gpointer self) {
    guint32 code = 2;
    GVariant* results = nullptr;
    if (g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ua{sv})"))) {
      g_variant_get(parameters, "(u@a{sv})", &code, &results);
      g_variant_unref(results);
    }
    static_cast<PortalRequest*>(self)->response_ = code;
  }
  static gboolean OnLimit(gpointer self) {
    static_cast<PortalRequest*>(self)->limitReached_ = true;
    return G_SOURCE_REMOVE;
  }
  void Close() {
    g_dbus_connection_call(bus_, "org.freedesktop.portal.Desktop", path_.c_str(),
                           "org.freedesktop.portal.Request", "Close", nullptr, nullptr,
                           G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
    g_dbus_connection_flush_sync(bus_, nullptr, nullptr);
  }
  void Unsubscribe() {
    if (subscription_ != 0) g_dbus_connection_signal_unsubscribe(bus_, subscription_);
    subscription_ = 0;
  }

  GDBusConnection* bus_;
  GMainContext* context_;
  std::string path_;
  guint subscription_ = 0;
  std::optional<guint32> response_;
  bool limitReached_ = false;
};

// The OpenFile call: the portal is handed the open file itself, so it needs no access
// to our paths. The handle of the request, or nothing when the portal refused it.
std::optional<std::string> AskForChooser(GDBusConnection* bus, int fd,
                                         const std::string& parentWindow,
                                         const std::string& token) {
  GObjectPtr<GUnixFDList> descriptors(g_unix_fd_list_new());
  GError* error = nullptr;
  const gint index = g_unix_fd_list_append(descriptors.get(), fd, &error);
  GErrorPtr appendError(error);
  if (index < 0) return std::nullopt;

  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "ask", g_variant_new_boolean(TRUE));
  g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
  GVariant* arguments =
      g_variant_new("(sha{sv})", parentWindow.c_str(), index, &options);

  error = nullptr;
  GVariantPtr reply(g_dbus_connection_call_with_unix_fd_list_sync(
      bus, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
      "org.freedesktop.portal.OpenURI", "OpenFile", arguments, G_VARIANT_TYPE("(o)"),
      G_DBUS_CALL_FLAGS_NONE, kPortalReplyMilliseconds, descriptors.get(), nullptr, nullptr,
      &error));
  GErrorPtr callError(error);
  if (!reply) return std::nullopt;
  const gchar* handle = nullptr;
  g_variant_get(reply.get(), "(&o)", &handle);
  return std::string(handle);
}

}  // namespace

OpenResult ShellOpen(const std::string& path) {
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) return OpenResult::kNotOpened;
  // The path the user knows, without "./" in it: programs show it in titles and lists.
  const std::string clean = AbsolutePath(path);
  if (clean.empty() || clean[0] != '/') return OpenResult::kNotOpened;
  GObjectPtr<GFile> file(g_file_new_for_path(clean.c_str()));
  GError* error = nullptr;
  GObjectPtr<GAppInfo> program(g_file_query_default_handler(file.get(), nullptr, &error));
  GErrorPtr owned(error);
  return program ? Launch(program.get(), file.get()) : OpenResult::kNotOpened;
}

bool ShellOpenWithChooser(const std::string& absolutePath, const std::string& parentWindow) {
  if (absolutePath.empty() || absolutePath[0] != '/') return false;
  GError* error = nullptr;
  GObjectPtr<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error));
  GErrorPtr busError(error);
  if (!bus) return false;
  // The shared connection would otherwise end the whole process when the bus goes.
  g_dbus_connection_set_exit_on_close(bus.get(), FALSE);

  const int fd = ::open(absolutePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const std::string token = NextToken();
  PortalRequest request(bus.get());
  // Followed before the call, so that an answer sent at once is not missed.
  request.Follow(RequestPath(bus.get(), token));
  const std::optional<std::string> handle = AskForChooser(bus.get(), fd, parentWindow, token);
  ::close(fd);
  if (!handle) return false;
  // A portal that does not know handle_token names the request its own way.
  if (*handle != RequestPath(bus.get(), token)) request.Follow(*handle);

  const std::optional<guint32> response = request.WaitForResponse(kChooserAnswerSeconds);
  return response == kResponseSuccess || response == kResponseCancelled;
}

}  // namespace platform
