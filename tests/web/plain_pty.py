"""Plays a program in plain mode (--plain) on a pseudo-terminal as a player would: each line is
typed once the program has gone quiet, so the terminal's own echo stands after the prompt it
answers, and writes everything the terminal showed, as UTF-8 text.
    python3 plain_pty.py PROGRAM [LINE...]
"""
import os
import pty
import select
import sys

QUIET_SECONDS = 0.4  # no output for this long: the program waits for the next line

program, lines = sys.argv[1], sys.argv[2:]
pid, fd = pty.fork()
if pid == 0:
    environment = dict(os.environ, LANG='C.UTF-8', LC_ALL='C.UTF-8', WORDGAMES_SOUND='off')
    os.execve(program, [program, '--plain'], environment)

shown = b''


def read_until_quiet():
    """Reads until the program writes nothing for a while; False once it has ended."""
    global shown
    while True:
        ready, _, _ = select.select([fd], [], [], QUIET_SECONDS)
        if not ready:
            return True
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            return False
        if not chunk:
            return False
        shown += chunk


for line in lines:
    if not read_until_quiet():
        break
    os.write(fd, (line + '\n').encode())
while read_until_quiet():
    pass
os.waitpid(pid, 0)
sys.stdout.write(shown.decode('utf-8').replace('\r', '').replace('\a', ''))
