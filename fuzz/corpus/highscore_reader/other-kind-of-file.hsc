ssh-ed25519 AAAAC3NzaC1lZDI1NTE5 player@desk
