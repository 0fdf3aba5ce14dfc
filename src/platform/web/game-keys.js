// The game's keys as the page's own controls press them: the gamepads
// (gamepads.js) and the touch screen's arrow buttons (touch-arrows.js).
//
// The running game hands its key state over (attach) and takes it back when it
// stops (detach). In between, every control presses and releases game keys by
// their letters: U, D, L, R for the arrows, E for Escape. Each press of each
// control is a key press, as a second keyboard key for the same arrow would be;
// a key goes up when no control holds it any more. The game asks the controls
// to poll their devices at the top of every pass (poll).
'use strict';

class GameKeys {
  #state = 0;               // the game's key state, while a game runs
  #numbers = new Map();     // letter -> the game's number for that key
  #holders = new Map();     // letter -> the controls holding it
  #pollers = [];
  #stopListeners = [];

  get running() { return this.#state !== 0; }

  attach(state, letters) {
    this.#state = state;
    this.#numbers = new Map([...letters].map((letter, number) => [letter, number]));
    this.#holders.clear();
  }

  detach() {
    this.#state = 0;
    this.#holders.clear();
    this.#stopListeners.forEach((listener) => listener());
  }

  // `control` names what holds the key: one finger, one button of one pad.
  press(control, letter) {
    if (!this.running) return;
    this.#holdersOf(letter).add(control);
    Module._scamper_key_down(this.#state, this.#numbers.get(letter));
  }

  release(control, letter) {
    const holders = this.#holdersOf(letter);
    if (!this.running || !holders.delete(control) || holders.size > 0) return;
    Module._scamper_key_up(this.#state, this.#numbers.get(letter));
  }

  poll() { this.#pollers.forEach((poller) => poller()); }

  onPoll(poller) { this.#pollers.push(poller); }
  onStop(listener) { this.#stopListeners.push(listener); }

  #holdersOf(letter) {
    if (!this.#holders.has(letter)) this.#holders.set(letter, new Set());
    return this.#holders.get(letter);
  }
}

const scamperGameKeys = new GameKeys();
