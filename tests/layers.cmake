# The layers of the source tree, bottom up, and the layers each may include and
# link besides its own. tests/layer_check.cmake checks the includes against it,
# tests/architecture_check.cmake the CMake targets and docs/ARCHITECTURE.md.
set(allowed_base "")
set(allowed_model base)
set(allowed_formats base model)
set(allowed_compute base model formats)
set(allowed_session base model formats)
set(allowed_commands base model formats compute session)
# The map files through GDAL, beside compute: only the batch tool uses them.
set(allowed_gis base model formats)
set(core_layers base model formats compute session commands gis)
# The programs on top: the batch tool draws with the plot of view/ but knows
# nothing of the windows; the windows may use everything.
set(allowed_view ${core_layers})
set(allowed_cli ${core_layers} view)
set(allowed_ui ${core_layers} view)
set(allowed_app ${core_layers} view ui)
# The Python module runs the batch tool's runners; it draws through them.
set(allowed_python ${core_layers} cli)
set(all_layers ${core_layers} view cli ui app python)
