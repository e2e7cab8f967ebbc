# The layers and the folders each may include from (besides itself). A lower layer never
# includes a higher one: text and engine stand alone; report and files use both (not each
# other); cli, web and ui use all four; app sits on ui.
set(KAZ_LAYERS text engine report files cli web ui app)
set(KAZ_LAYER_USES_text "")
set(KAZ_LAYER_USES_engine "")
set(KAZ_LAYER_USES_report text engine)
set(KAZ_LAYER_USES_files text engine)
set(KAZ_LAYER_USES_cli text engine report files)
set(KAZ_LAYER_USES_web text engine report files)
set(KAZ_LAYER_USES_ui text engine report files)
set(KAZ_LAYER_USES_app text engine report files ui)

# The folders of ui/, in their order: each includes only the folders before it (and the
# libraries ui uses). The windows know the presenter, the presenter never a window; only
# root/ knows them all.
set(KAZ_UI_FOLDERS layout widgets print session windows root)
