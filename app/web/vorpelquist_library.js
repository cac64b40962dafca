// The calls between the game (C++) and its page: the data folder kept in IndexedDB, the one-tab
// lock on it, the safe area's insets, vibration, and the game's end. Linked with --js-library.

mergeInto(LibraryManager.library, {
  // The page's side of the data folder. Before the game starts (a run dependency of the module),
  // /data is mounted on IndexedDB, this tab asks for the folder's lock and the folder's files are
  // loaded; after that only the tab holding the lock ever writes them back.
  // SDL's browser audio (its own inline JS, which the linker does not follow) resumes its
  // AudioContext at the first tap through $autoResumeAudioContext and calls back through $dynCall.
  $vqData__deps: ['$FS', '$IDBFS', '$autoResumeAudioContext', '$dynCall'],
  $vqData__postset: 'addOnPreRun(vqData.prepare);',
  $vqData: {
    folder: '/data',
    lockName: 'vorpelquist-data',
    // Without Web Locks (plain http on a LAN), a record in localStorage renewed every
    // heartbeatMs stands for the lock; a record older than staleMs is a tab that is gone. A hidden
    // tab's timers may run only once a minute, hence the long margin.
    heartbeatMs: 1000,
    staleMs: 75000,
    held: false,
    lost: false,
    owner: '',
    syncing: false,
    syncAgain: false,
    releaseAfterSync: false,
    whenStored: [],
    releaseWebLock: null,

    prepare: function() {
      addRunDependency('vorpelquist-data');
      var pending = 2;
      var done = function() {
        if (--pending === 0) removeRunDependency('vorpelquist-data');
      };
      try {
        FS.mkdir(vqData.folder);
        FS.mount(IDBFS, {}, vqData.folder);
      } catch (error) {
        console.error('vorpelquist: cannot mount the data folder on IndexedDB: ' + error);
      }
      vqData.acquire(done);
      FS.syncfs(true, function(error) {
        // Without stored data (a first visit, storage turned off) the game starts fresh.
        if (error) console.warn('vorpelquist: the stored data could not be loaded: ' + error);
        done();
      });
    },

    acquire: function(done) {
      if (typeof navigator !== 'undefined' && navigator.locks && navigator.locks.request) {
        navigator.locks.request(vqData.lockName, {ifAvailable: true}, function(lock) {
          vqData.held = lock !== null;
          done();
          if (!lock) return undefined;
          // Held until the game releases it or the tab goes.
          return new Promise(function(resolve) { vqData.releaseWebLock = resolve; });
        }).catch(function(error) {
          console.warn('vorpelquist: the Web Locks API failed (' + error + '); using a heartbeat record');
          vqData.acquireByHeartbeat();
          done();
        });
        return;
      }
      vqData.acquireByHeartbeat();
      done();
    },

    record: function() {
      try {
        return JSON.parse(localStorage.getItem(vqData.lockName) || 'null');
      } catch (error) {
        return null;  // unreadable: nobody's
      }
    },

    acquireByHeartbeat: function() {
      try {
        var record = vqData.record();
        if (record && typeof record.at === 'number' && Date.now() - record.at < vqData.staleMs) {
          vqData.held = false;
          return;
        }
        vqData.owner = String(Date.now()) + '-' + String(Math.random()).slice(2);
        localStorage.setItem(vqData.lockName, JSON.stringify({owner: vqData.owner, at: Date.now()}));
      } catch (error) {
        // No localStorage (storage turned off): no other tab can be told, so this one plays.
        console.warn('vorpelquist: no localStorage for the one-tab check: ' + error);
        vqData.held = true;
        return;
      }
      vqData.held = true;
      vqData.heartbeat = setInterval(vqData.beat, vqData.heartbeatMs);
      addEventListener('pagehide', vqData.releaseNow);
    },

    beat: function() {
      var record = vqData.record();
      if (record && record.owner !== vqData.owner) {
        // Another tab took the folder while this one slept: from now on this tab writes nothing.
        vqData.lost = true;
        vqData.held = false;
        clearInterval(vqData.heartbeat);
        console.warn('vorpelquist: the game was opened in another tab; this tab no longer saves');
        return;
      }
      try {
        localStorage.setItem(vqData.lockName, JSON.stringify({owner: vqData.owner, at: Date.now()}));
      } catch (error) {
      }
    },

    // Once the data written so far is stored: the next tab must find all of it.
    release: function() {
      if (vqData.syncing) {
        vqData.releaseAfterSync = true;
        return;
      }
      vqData.releaseNow();
    },

    releaseNow: function() {
      if (vqData.releaseWebLock) {
        vqData.releaseWebLock();
        vqData.releaseWebLock = null;
      }
      if (vqData.owner) {
        clearInterval(vqData.heartbeat);
        var record = vqData.record();
        try {
          if (record && record.owner === vqData.owner) localStorage.removeItem(vqData.lockName);
        } catch (error) {
        }
        vqData.owner = '';
      }
      vqData.held = false;
    },

    // Nothing left to store: those waiting hear it, then a release asked meanwhile happens.
    stored: function() {
      var waiting = vqData.whenStored;
      vqData.whenStored = [];
      waiting.forEach(function(callback) { callback(); });
      if (vqData.releaseAfterSync) {
        vqData.releaseAfterSync = false;
        vqData.releaseNow();
      }
    },

    // One sync at a time; writes during one make one more after it.
    sync: function() {
      if (!vqData.held) return;
      if (vqData.syncing) {
        vqData.syncAgain = true;
        return;
      }
      vqData.syncing = true;
      FS.syncfs(false, function(error) {
        vqData.syncing = false;
        if (error) console.error('vorpelquist: the game\'s data could not be stored in the browser: ' + error);
        if (vqData.syncAgain) {
          vqData.syncAgain = false;
          vqData.sync();
        } else {
          vqData.stored();
        }
      });
    },
  },

  vq_data_lock_held__deps: ['$vqData'],
  vq_data_lock_held: function() {
    return vqData.held ? 1 : 0;
  },

  vq_data_lock_release__deps: ['$vqData'],
  vq_data_lock_release: function() {
    vqData.release();
  },

  vq_data_when_stored__deps: ['$vqData', '$dynCall'],
  vq_data_when_stored: function(callback, argument) {
    var call = function() { dynCall('vi', callback, [argument]); };
    if (vqData.syncing) vqData.whenStored.push(call);
    else call();
  },

  vq_data_sync__deps: ['$vqData'],
  vq_data_sync: function() {
    vqData.sync();
  },

  // The page's safe-area insets (its probe element's padding, CSS env(safe-area-inset-*)) in
  // device pixels.
  vq_page_safe_area__sig: 'vii',
  vq_page_safe_area: function(topPx, bottomPx) {
    var top = 0, bottom = 0;
    var probe = document.getElementById('safe-area-probe');
    if (probe) {
      var style = getComputedStyle(probe);
      var ratio = window.devicePixelRatio || 1;
      top = Math.round((parseFloat(style.paddingTop) || 0) * ratio);
      bottom = Math.round((parseFloat(style.paddingBottom) || 0) * ratio);
    }
    HEAP32[topPx >> 2] = top;
    HEAP32[bottomPx >> 2] = bottom;
  },

  // A vibration of `pattern` (milliseconds on, off, on ...); whether the browser took it. Asked
  // only after the person has touched the page: browsers refuse it before, with a console line.
  vq_vibrate__sig: 'iii',
  vq_vibrate: function(pattern, count) {
    if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return 0;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return 0;
    var times = [];
    for (var i = 0; i < count; ++i) times.push(HEAP32[(pattern >> 2) + i]);
    return navigator.vibrate(times) ? 1 : 0;
  },

  // Whether the browser can vibrate at all.
  vq_can_vibrate: function() {
    return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0;
  },

  // The game has ended with `status`: the page hears it as the event "vorpelquist-quit" and through
  // Module.onGameQuit, if set.
  vq_page_game_over__deps: ['$vqData'],
  vq_page_game_over: function(status) {
    vqData.release();
    if (typeof Module.onGameQuit === 'function') Module.onGameQuit(status);
    if (typeof dispatchEvent === 'function')
      dispatchEvent(new CustomEvent('vorpelquist-quit', {detail: {status: status}}));
  },
});
