"""The rows of a command's table as a numpy structured array, read from the exact
text the command wrote (the table's numbers are printed to the precision the
desktop program shows)."""

from __future__ import annotations

from typing import Optional

import numpy as np


def rows(name: str, data: bytes) -> Optional[np.ndarray]:
    return None
