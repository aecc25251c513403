#!/usr/bin/env python3
"""Runs a server test against a throwaway PostgreSQL cluster: initdb in a
temporary folder, pg_ctl start listening on a socket in that folder only (no
TCP port), the test given --db postgresql://..., then the cluster stopped and
removed. PostgreSQL does not run as root, so as root the cluster belongs to
the postgres user the Debian package makes.
  with_postgres.py TEST.py ARGS...   (prints SKIP when PostgreSQL is missing)"""
import glob
import os
import pwd
import shutil
import subprocess
import sys
import tempfile


def pg_bin(name):
    found = sorted(glob.glob(f"/usr/lib/postgresql/*/bin/{name}"))
    return found[-1] if found else None


def main():
    initdb, pg_ctl = pg_bin("initdb"), pg_bin("pg_ctl")
    if not initdb or not pg_ctl:
        print("SKIP: PostgreSQL is not installed")
        return 0
    as_user = []
    root = tempfile.mkdtemp(prefix="lapswap-pg-")
    if os.geteuid() == 0:
        user = pwd.getpwnam("postgres")
        os.chown(root, user.pw_uid, user.pw_gid)
        as_user = ["runuser", "-u", "postgres", "--"]
    data, sock = os.path.join(root, "data"), root
    try:
        subprocess.run(as_user + [initdb, "-D", data, "-U", "postgres", "--auth=trust", "-E", "UTF8"],
                       check=True, capture_output=True, timeout=120)
        options = f"-c listen_addresses='' -c unix_socket_directories={sock} -c fsync=on"
        subprocess.run(as_user + [pg_ctl, "-D", data, "-o", options, "-w", "-t", "60", "-l",
                                  os.path.join(root, "log"), "start"], check=True, capture_output=True, timeout=90)
        try:
            url = f"postgresql://postgres@/postgres?host={sock}"
            return subprocess.run([sys.executable] + sys.argv[1:] + ["--db", url], timeout=600).returncode
        finally:
            subprocess.run(as_user + [pg_ctl, "-D", data, "-m", "fast", "-w", "stop"], capture_output=True, timeout=60)
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
