// The designer window.
