// Before the game starts: its folders, and the documents folder kept in the
// browser's IndexedDB so the child's record survives a reload.
var DOCUMENTS = '/documents';
Module.arguments = ['--documents', DOCUMENTS, '--resources', '/resources'];
// ?trace shows the game's trace lines in the console (the browser tests read them).
if (typeof location !== 'undefined' && new URLSearchParams(location.search).has('trace'))
  Module.arguments.push('--trace', '-');
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(DOCUMENTS);
  FS.mount(IDBFS, {}, DOCUMENTS);
  addRunDependency('documents');
  FS.syncfs(true, function (err) {
    if (err) console.error('the saved game could not be read: ' + err);
    removeRunDependency('documents');
  });
});
// Called after every save: one write-out at a time, and one more if anything
// changed while it ran.
(function () {
  var running = false, again = false;
  function run() {
    running = true;
    again = false;
    FS.syncfs(false, function (err) {
      if (err) console.error('the game could not be saved: ' + err);
      running = false;
      Module.pwSaved = (Module.pwSaved || 0) + 1;
      if (again) run();
    });
  }
  Module.pwPersist = function () {
    if (running) again = true;
    else run();
  };
})();
