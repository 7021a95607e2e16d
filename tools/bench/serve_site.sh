# Sourced by the page benchmarks: serve_site SITE CODINGS serves SITE on 127.0.0.1 as a static host
# serves it (tools/web/serve.py) until the script ends, and sets `url` to its address and
# `serve_log` to what the server said it serves each kind of file with.
serve_site() {
  local site="$1" codings="$2" here
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
  serve_log="$(mktemp /tmp/tirpa-bench-serve.XXXXXX)"
  /usr/bin/python3 -u "$here/tools/web/serve.py" --port 0 --codings "$codings" --quiet "$site" >"$serve_log" 2>&1 &
  serve_pid=$!
  trap 'kill "$serve_pid" 2>/dev/null || true; rm -f "$serve_log"' EXIT
  # The server prints its address, then what it serves each kind of file with.
  for _ in $(seq 600); do
    grep -q '^checked:' "$serve_log" && break
    kill -0 "$serve_pid" 2>/dev/null || { cat "$serve_log" >&2; exit 1; }
    sleep 0.1
  done
  url="$(head -n1 "$serve_log")"
}
