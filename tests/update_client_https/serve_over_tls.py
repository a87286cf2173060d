"""Runs the https test exe against a TLS server on 127.0.0.1.

Usage: serve_over_tls.py WINE_EXEC WINEPREFIX TEST_EXE
The certificate is made for localhost by openssl for this run, and nothing the
Wine prefix trusts has signed it; the exe learns the URL from its environment.
"""
import http.server
import os
import ssl
import subprocess
import sys
import tempfile
import threading

ANSWER = b'{"name":"item","version":"0103","version_name":"0.1.0.3"}'


class UpdateService(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        self.rfile.read(int(self.headers.get("Content-Length", "0")))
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
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-days", "2", "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost"],
                   check=True, capture_output=True)
    return key, cert


def main():
    wine_exec, prefix, exe = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as folder:
        key, cert = make_certificate(folder)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server = QuietServer(("127.0.0.1", 0), UpdateService)
        server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        env = dict(os.environ, QORANT_TEST_HTTPS_URL="https://localhost:%d/api/" % server.server_address[1])
        result = subprocess.run([wine_exec, prefix, exe], env=env)
        server.shutdown()
        return result.returncode


if __name__ == "__main__":
    sys.exit(main())
