"""Starts lapswap-server on 127.0.0.1 for a test and stops it after, bounded in time."""
import subprocess


class ServerProcess:
    def __init__(self, binary, db, port=0, extra=()):
        self.args = [binary, "--db", db, "--host", "127.0.0.1", "--port", str(port), *extra]

    def __enter__(self):
        self.proc = subprocess.Popen(self.args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline().strip()
        if not line.startswith("http://127.0.0.1:"):
            self.proc.kill()
            raise RuntimeError("lapswap-server did not start: " + line + self.proc.stderr.read())
        self.url = line
        self.port = int(line.rsplit(":", 1)[1])
        return self

    def kill(self):
        self.proc.kill()
        self.proc.wait(timeout=10)

    def __exit__(self, *exc):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.kill()
        return False
