# The application ID that the .desktop entry, the icons, the metainfo and the
# running program share, and the name of the installed binary.

set(ORDNARIUM_ID org.ordnarium.Ordnarium)
set(ORDNARIUM_PROGRAMM ordnarium)
