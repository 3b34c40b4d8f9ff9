// The GUI kit over Qt Widgets.
