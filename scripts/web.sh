#!/usr/bin/env bash
# Installs what is needed, builds the web pages (the game and the level editor) and
# serves them on 127.0.0.1.
# The port is $PORT, else 8000, else any free one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-build.sh
port=$(python3 - "${PORT:-8000}" <<'PY'
import socket, sys
for port in (int(sys.argv[1]), 0):
    with socket.socket() as s:
        try:
            s.bind(("127.0.0.1", port))
        except OSError:
            continue
        print(s.getsockname()[1])
        break
PY
)
echo "scamper is served at http://127.0.0.1:$port/"
echo "its level editor at   http://127.0.0.1:$port/editor.html (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/page
