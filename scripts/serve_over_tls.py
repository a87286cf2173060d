"""Runs a test exe under Wine against an update service over TLS on 127.0.0.1.

Usage: serve_over_tls.py WINE_EXEC WINEPREFIX TEST_EXE [GTEST_FILTER...]
With filters the exe runs once per filter, each run a process of its own:
Wine reads the trusted certificates once per process, so a test that trusts
the certificate and one that must find it untrusted cannot share a process.
The certificate is made for localhost by openssl for this run only, under a
name of its own, so nothing in the Wine prefix has signed it; a test that wants
it trusted makes it so for itself. The exe learns from its environment:
  QORANT_TEST_HTTPS_URL   the service's API base URL
  QORANT_TEST_HTTPS_CERT  the certificate (DER), as a Windows path
  QORANT_TEST_HTTPS_LOG   a file that gets the body of every request, one a
                          line, its trailing zero byte left out
Every request is answered with ANSWER.
"""
import http.server
import os
import ssl
import subprocess
import sys
import tempfile
import threading

ANSWER = b'{"name":"item","version":"0106","version_name":"0.1.0.6"}'


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


class UpdateService(http.server.BaseHTTPRequestHandler):
    log_path = None
    log_lock = threading.Lock()

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        with self.log_lock, open(self.log_path, "ab") as log:
            log.write(body.rstrip(b"\0") + b"\n")
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(ANSWER)))
        self.end_headers()
        self.wfile.write(ANSWER)

    def log_message(self, *args):
        pass


class QuietServer(http.server.ThreadingHTTPServer):
    # A client that refuses the certificate ends the handshake: expected here.
    def handle_error(self, request, client_address):
        pass


def make_certificate(folder):
    key = os.path.join(folder, "key.pem")
    cert = os.path.join(folder, "cert.pem")
    der = os.path.join(folder, "cert.der")
    subject = "/CN=qorant update test %d" % os.getpid()
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-days", "2", "-subj", subject, "-addext", "subjectAltName=DNS:localhost"],
                   check=True, capture_output=True)
    subprocess.run(["openssl", "x509", "-in", cert, "-outform", "DER", "-out", der], check=True, capture_output=True)
    return key, cert, der


def main():
    wine_exec, prefix, exe = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as folder:
        key, cert, der = make_certificate(folder)
        UpdateService.log_path = os.path.join(folder, "requests.log")
        open(UpdateService.log_path, "wb").close()
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server = QuietServer(("127.0.0.1", 0), UpdateService)
        server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        env = dict(os.environ,
                   QORANT_TEST_HTTPS_URL="https://localhost:%d/api/" % server.server_address[1],
                   QORANT_TEST_HTTPS_CERT=windows_path(der),
                   QORANT_TEST_HTTPS_LOG=windows_path(UpdateService.log_path))
        runs = [["--gtest_filter=" + test] for test in sys.argv[4:]] or [[]]
        failed = 0
        for arguments in runs:
            failed = max(failed, subprocess.run([wine_exec, prefix, exe] + arguments, env=env).returncode)
        server.shutdown()
        return failed


if __name__ == "__main__":
    sys.exit(main())
