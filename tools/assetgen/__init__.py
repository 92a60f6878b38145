"""Hollowmarch's asset generator: meshes, textures, materials, sounds and character templates.

Everything is computed from fixed seeds with the standard library alone, so the same source always
writes the same bytes and nothing has to be fetched.
"""
