#!/usr/bin/env python3
"""Writes the seeds too large to keep in the repository: route lines with fields past the field splitter's
32,767 characters, and registry stores of tens of thousands of values.

    python3 fuzz/make_large_seeds.py <folder>     (makes <folder>/route_lines and <folder>/registry)
"""
import os
import sys


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def route_seeds(folder):
    long = 40000
    write(folder, "long_first_field.txt", b"#;before\r\n" + b"x" * long + b";tail\r\n#;after\r\n")
    write(folder, "long_remark.txt", b"#;" + b"r" * long + b"\r\n#;after\r\n")
    write(folder, "long_train_address.txt",
          b"Train/Engine #;" + b"1" * long + b";Direction;Forward;Speed:;7;Function:;ON;Momentum;OFF\r\n")
    write(folder, "long_wait.txt", b"Wait Time-;" + b"9" * long + b";Units-Seconds\r\n")
    write(folder, "long_speed.txt",
          b"    Train/Engine #;3;Direction;Forward;Speed:;" + b"7" * long + b";Function:;ON;Momentum;OFF\r\n")


def registry_seeds(folder):
    # Input of the registry target: a value name and a text, each ended by NUL, then the file.
    head = b"v\0t\0"
    values = b"".join(b'"v%d"="%d"\n' % (i, i) for i in range(20000))
    write(folder, "many_values", head + b"[Software\\QuorvexDesign\\ComPort Setup]\n" + values)
    keys = b"".join(b'[k%d]\n"v"="1"\n' % i for i in range(10000))
    write(folder, "many_keys", head + keys)
    twice = b"".join(b'"n%d"=dword:%08x\n"N%d"="2"\n' % (i, i, i) for i in range(10000))
    write(folder, "same_names_twice", head + b"[Hardware\\Devicemap\\SerialComm]\n" + twice)


if __name__ == "__main__":
    out = sys.argv[1]
    route_seeds(os.path.join(out, "route_lines"))
    registry_seeds(os.path.join(out, "registry"))
