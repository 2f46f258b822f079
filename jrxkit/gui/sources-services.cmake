# Stand-ins for the console window and the terminal control: headers only,
# nothing to compile.
