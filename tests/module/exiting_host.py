"""A host in Python that loads the module with ctypes, makes the calls named by its arguments
and exits without unloading it (ctypes never unloads a library).

python3 exiting_host.py LIBRARY [connect TEXTFILE | libexit]...
"""
import ctypes
import sys

library = ctypes.CDLL(sys.argv[1])
print("loaded")
calls = iter(sys.argv[2:])
for call in calls:
    if call == "connect":
        with open(next(calls), "rb") as text:
            library.DBSyncXE(None, None, ctypes.c_char_p(text.read()))
        print("DBSyncXE:", "ok" if library.R01_LastError(None, 0) == 0 else "failed")
    elif call == "libexit":
        library.LibExit()
        print("LibExit:", "ok" if library.R01_LastError(None, 0) == 0 else "failed")
    else:
        sys.exit("exiting_host.py: unknown call " + call)
print("returning from main without unloading")
