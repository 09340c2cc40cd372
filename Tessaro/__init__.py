"""Tessaro: polydisperse hard-sphere populations and their Percus-Yevick structure."""
