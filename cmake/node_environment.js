// Linked before the program's own JavaScript: getenv sees the process's environment (LANG,
// LC_ALL, ...) instead of Emscripten's stand-in one. (A program that never reads it has no ENV.)
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (typeof ENV === 'undefined') return;
  for (const name of ['USER', 'LOGNAME', 'PATH', 'PWD', 'HOME', 'LANG', '_']) ENV[name] = undefined;
  Object.assign(ENV, process.env);
});
