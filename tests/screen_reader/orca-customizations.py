# Orca reads this file from its preferences folder (--user-prefs) when it starts.
from orca import debug, settings
from orca.acss import ACSS

# Each line of the debug file reaches the disk as it is written, so the walk hears speech when it
# happens (Orca opens the file block-buffered).
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)

# A Chinese voice at full speed reads the guide through in seconds; what is said stays the same.
settings.voices[settings.DEFAULT_VOICE] = ACSS({ACSS.RATE: 99, ACSS.FAMILY: {"lang": "zh"}})
# No braille display and no sound icons here.
settings.enableBraille = False
settings.enableSound = False
