// The generated source texts.
