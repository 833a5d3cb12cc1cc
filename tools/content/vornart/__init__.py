"""Placeholder content generator for Vorn Race: art, atlases, fonts, maps, particles, sounds."""
