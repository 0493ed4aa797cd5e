/*
 * Turns the program's arguments into ServerOptions, or into one error text at the first argument
 * it cannot accept. Parse walks the arguments once; three small helpers inside the loop read a
 * value, a bounded number or a bare flag for the current option, set the error themselves and
 * answer false, so each branch only has to return. Rules that join two options are checked after
 * the loop, which makes the order of the options irrelevant. HelpText prints the same options with
 * the defaults it is given.
 */
#include "CommandLine.h"

#include <charconv>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace VelmoraDev {

namespace {

// The whole text must be the number: "80x", " 80", "+80" and an empty text all fail, as does a
// value too big for long. Both bounds are included, and `out` keeps its old value on failure.
bool ParseLong(std::string_view text, long min, long max, long& out) {
  long value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < min || value > max) return false;
  out = value;
  return true;
}

}  // namespace

std::optional<ServerOptions> CommandLine::Parse(int argc, char** argv, std::string& error) {
  ServerOptions options;
  // The built-in version is set before the loop so that --app-version can replace it.
  options.appVersion = VELMORA_VERSION_TEXT;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // Only names with two dashes are split, at the first "=": "--port=8080" becomes "--port" and
    // "8080", and "--maintenance=a=b" keeps "a=b" as its value.
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    // An inline value wins, even an empty one as in "--host=", so options that cannot be empty
    // check for that themselves. Otherwise the next argument is taken whatever it looks like.
    auto value = [&](std::string& out) {
      if (inlineValue) {
        out = *inlineValue;
        return true;
      }
      if (i + 1 >= args.size()) {
        error = "option " + name + " needs a value";
        return false;
      }
      // Moving `i` on keeps the loop from reading the value as an option of its own.
      out = args[++i];
      return true;
    };
    auto number = [&](long min, long max, long& out) {
      std::string text;
      if (!value(text)) return false;
      if (!ParseLong(text, min, max, out)) {
        error = fmt::format("option {} needs a whole number from {} to {}", name, min, max);
        return false;
      }
      return true;
    };
    // True when the option stands alone; "--memory=1" is refused instead of having its value
    // ignored.
    auto flag = [&]() {
      if (inlineValue) error = "option " + name + " takes no value";
      return !inlineValue;
    };

    // Help does not end the parsing, so a bad option after it still gives an error.
    if (name == "--help" || name == "-h") {
      if (!flag()) return std::nullopt;
      options.help = true;
    } else if (name == "--port") {
      // `number` writes a long while the port is an int; the range up to 65535 makes the cast
      // lossless. Port 0 is allowed because DevServer::Bind then picks a free one.
      long port = 0;
      if (!number(0, 65535, port)) return std::nullopt;
      options.port = static_cast<int>(port);
    } else if (name == "--host") {
      if (!value(options.host)) return std::nullopt;
    } else if (name == "--data") {
      if (!value(options.dataDir)) return std::nullopt;
      // An empty directory means "not given" in the check against --memory below, so "--data=" has
      // to be refused here.
      if (options.dataDir.empty()) {
        error = "option --data needs a directory";
        return std::nullopt;
      }
    } else if (name == "--memory") {
      if (!flag()) return std::nullopt;
      options.memory = true;
    } else if (name == "--seed") {
      if (!value(options.seed)) return std::nullopt;
      if (options.seed != "demo" && options.seed != "big") {
        error = "option --seed knows only 'demo' and 'big'";
        return std::nullopt;
      }
    } else if (name == "--big-past") {
      // The upper bound also protects DevServer, which casts the three counts to int. They are
      // accepted with any seed but are used only with "big".
      if (!number(0, 1000000, options.bigPast)) return std::nullopt;
    } else if (name == "--big-today") {
      if (!number(0, 1000000, options.bigToday)) return std::nullopt;
    } else if (name == "--big-messages") {
      if (!number(0, 1000000, options.bigMessages)) return std::nullopt;
    } else if (name == "--demo-password") {
      if (!value(options.demoPassword)) return std::nullopt;
      if (options.demoPassword.empty()) {
        error = "option --demo-password needs a text";
        return std::nullopt;
      }
    } else if (name == "--access-ttl") {
      // The L makes the product a long: 100 years of 365 days are 3153600000 seconds, more than a
      // 32-bit int holds. The minimum of 1 rules out tokens with no lifetime.
      if (!number(1, 100L * 365 * 24 * 3600, options.accessTtl)) return std::nullopt;
    } else if (name == "--refresh-ttl") {
      if (!number(1, 100L * 365 * 24 * 3600, options.refreshTtl)) return std::nullopt;
    } else if (name == "--app-version") {
      if (!value(options.appVersion)) return std::nullopt;
    } else if (name == "--maintenance") {
      std::string text;
      if (!value(text)) return std::nullopt;
      // The option is set even for an empty text, which keeps "announce nothing" apart from
      // "announce an empty text".
      options.maintenance = text;
    } else if (name == "--faults") {
      if (!flag()) return std::nullopt;
      options.faults = true;
    } else if (name == "--no-compression") {
      if (!flag()) return std::nullopt;
      options.compression = false;
    } else if (name == "--no-etag") {
      if (!flag()) return std::nullopt;
      options.entityTags = false;
    } else if (name == "--throttle-kbps") {
      // Zero is refused because DevServer builds the throttle only for rates above 0; leaving the
      // option out is the way to have none.
      if (!number(1, 10'000'000, options.throttleKbps)) return std::nullopt;
    } else if (name == "--tls-cert") {
      if (!value(options.tlsCert)) return std::nullopt;
    } else if (name == "--tls-key") {
      if (!value(options.tlsKey)) return std::nullopt;
    } else {
      error = "unknown option " + name;
      return std::nullopt;
    }
  }
  if (options.memory && !options.dataDir.empty()) {
    error = "--memory and --data exclude each other";
    return std::nullopt;
  }
  // Differs exactly when one of the two is empty and the other is not; both empty means plain
  // HTTP.
  if (options.tlsCert.empty() != options.tlsKey.empty()) {
    error = "--tls-cert and --tls-key go together";
    return std::nullopt;
  }
  return options;
}

// The text is a fmt format string, so a literal brace in it must be doubled, and each {name} needs
// its fmt::arg below. The seed sizes and the demo accounts are plain text, not taken from
// `defaults`, and have to be kept in step with the seeds by hand.
std::string CommandLine::HelpText(const ServerOptions& defaults) {
  return fmt::format(
      R"(usage: velmora-devserver [options]

The development and test server of the Velmora REST interface.

  --port N            port to listen on; 0 picks a free one (default {port})
  --host ADDR         address to bind (default {host}: loopback only)
  --data DIR          keep the SQLite database and the attachments in DIR
  --memory            keep everything in memory (the default without --data)
  --seed demo         load the demo company (with --data: only into a new database)
  --seed big          the demo company, and for conductor1 10 000 activities of past
                      days, a 1 000-activity day today and 5 000 messages (measurements)
  --big-past N        with --seed big: N activities of past days instead of 10 000
  --big-today N       ... N activities today instead of 1 000
  --big-messages N    ... N messages instead of 5 000
  --demo-password T   password of the demo drivers (default "{password}")
  --access-ttl S      access token lifetime in seconds (default {access})
  --refresh-ttl S     refresh token lifetime in seconds (default {refresh})
  --app-version T     version text announced by GET application (default "{version}")
  --maintenance TEXT  announce maintenance with TEXT
  --faults            enable the test endpoints /_faults and /_traffic (off by default)
  --no-compression    never compress a reply (JSON over 1 KB is sent with gzip otherwise,
                      when the request accepts it)
  --no-etag           no ETag on users/me, vehicles, sites, activities and messages,
                      and no 304 for If-None-Match
  --throttle-kbps N   pace every reply to N kbit/s, as a slow link would
  --tls-cert FILE     serve HTTPS with this certificate (PEM) ...
  --tls-key FILE      ... and this private key (PEM)
  --help              this text

The first line on stdout is "listening on http://HOST:PORT/" (https with TLS).

Demo credentials (--seed demo):
  conductor1@demo.velmora.es / {password}   Lucía Martín, vehicle 4821 KLM, day open today
  conductor2@demo.velmora.es / {password}   Javier Ortega, vehicle 7390 JHB, last day closed
)",
      fmt::arg("port", defaults.port), fmt::arg("host", defaults.host),
      fmt::arg("password", defaults.demoPassword), fmt::arg("access", defaults.accessTtl),
      fmt::arg("refresh", defaults.refreshTtl), fmt::arg("version", defaults.appVersion));
}

}  // namespace VelmoraDev
